#pragma once
// The engine log: three levels, an optional context object, and pluggable sinks. The stderr sink is
// installed by default; tests add a LogCapture to read what was logged.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string contextName;  // name of the context object, empty when none was given
    int contextId = 0;        // instance id of the context object, 0 when none was given
};

// Receives every entry on the thread that logged it (the main thread in this game).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Sinks are kept by shared ownership; removing an unknown sink does nothing.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const LogSink* sink);
    // Turns the default stderr sink on or off (the headless runner and tests may silence it).
    static void SetStderrEnabled(bool enabled);
};

// Prints "[level] message (context)" to stderr.
class StderrLogSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

// Records entries while it lives (RAII: installs itself on construction, removes itself after).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const;
    // Number of entries of that level whose message contains the text (empty text: all of the
    // level).
    int Count(LogLevel level, std::string_view text = {}) const;
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    // Messages of one level, in order.
    std::vector<std::string> Messages(LogLevel level) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace engine
