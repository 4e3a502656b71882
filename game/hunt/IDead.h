#pragma once
// What a hunted target does when it dies.

class IDead {
public:
    virtual ~IDead() = default;
    virtual void OnDead() = 0;
};
