#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::atomic<Files::FailPoint> failPoint{Files::FailPoint::None};

void LogFailure(std::string_view action, const std::filesystem::path& path, int error) {
    Log::Error("Files: could not " + std::string(action) + " '" + path.string() +
               "': " + std::strerror(error));
}

// Closes on scope exit unless released; keeps every early return from leaking a descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now and returns the errno of a failed close, 0 on success. Write errors on network
    // and some local file systems only show up here.
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Returns 0 or the errno of the failed write; retries short writes and interruptions.
int WriteFully(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

template <class Container>
std::optional<Container> ReadAll(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) {
        if (errno != ENOENT) {
            LogFailure("open", path, errno);
        }
        return std::nullopt;
    }
    Container out;
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0 && info.st_size > 0) {
        out.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            LogFailure("read", path, errno);
            return std::nullopt;
        }
        if (n == 0) {
            return out;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace

std::optional<std::vector<uint8_t>> Files::ReadAllBytes(const std::filesystem::path& path) {
    return ReadAll<std::vector<uint8_t>>(path);
}

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& path) {
    return ReadAll<std::string>(path);
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool Files::Delete(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0) {
        return true;
    }
    if (errno != ENOENT) {
        LogFailure("delete", path, errno);
    }
    return false;
}

bool Files::WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.Valid()) {
        LogFailure("open for writing", path, errno);
        return false;
    }
    if (const int error = WriteFully(file.Get(), bytes)) {
        LogFailure("write", path, error);
        return false;
    }
    if (const int error = file.Close()) {
        LogFailure("write", path, error);
        return false;
    }
    return true;
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view text) {
    return WriteAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";

    // Every failure below names the target: that is the file the player's data belongs to.
    const auto fail = [&](std::string_view action, int error) {
        LogFailure(action, path, error);
        ::unlink(temporary.c_str());
        return false;
    };

    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.Valid()) {
        // Nothing was created, so there is no temporary of ours to remove.
        LogFailure("create a temporary file for", path, errno);
        return false;
    }
    if (const int error = WriteFully(file.Get(), bytes)) {
        return fail("write", error);
    }
    // Without this sync a crash soon after the rename can leave an empty target on disk.
    if (::fsync(file.Get()) != 0) {
        return fail("sync", errno);
    }
    if (const int error = file.Close()) {
        return fail("write", error);
    }
    if (failPoint.load() == FailPoint::BeforeRename) {
        return fail("replace (test fail point)", EIO);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("replace", errno);
    }
    // The rename itself lives in the folder; sync it so the new name survives a power cut.
    const std::filesystem::path folder = FolderOf(path);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid() || ::fsync(dir.Get()) != 0) {
        Log::Warning("Files: wrote '" + path.string() +
                     "' but could not sync its folder: " + std::strerror(errno));
    }
    return true;
}

bool Files::MoveAside(const std::filesystem::path& path, const std::filesystem::path& asidePath) {
    if (::rename(path.c_str(), asidePath.c_str()) != 0) {
        Log::Error("Files: could not move '" + path.string() + "' to '" + asidePath.string() +
                   "': " + std::strerror(errno));
        return false;
    }
    return true;
}

void Files::SetFailPointForTesting(FailPoint point) {
    failPoint.store(point);
}

}  // namespace engine
