#pragma once
// The local axis a RotateByDrag spins about.

enum class Axis { X = 0, Y = 1, Z = 2 };
