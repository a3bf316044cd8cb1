#include "posix/spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "posix/system_call.h"

extern char** environ;

namespace nimbrel::posix {

namespace {

// The two ends of a pipe, or none.
struct Pipe {
    Descriptor read, write;
};

bool MakePipe(Pipe& pipe) {
    int ends[2];
    if (SystemCall([&] { return ::pipe2(ends, O_CLOEXEC); }) != 0) return false;
    pipe.read = Descriptor(ends[0]);
    pipe.write = Descriptor(ends[1]);
    return true;
}

// SIGPIPE ignored while it lives: a write to a child that has gone fails with EPIPE instead of ending the process.
class PipeSignalIgnored {
public:
    PipeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &before_);
    }
    ~PipeSignalIgnored() { ::sigaction(SIGPIPE, &before_, nullptr); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
    struct sigaction before_ {};
};

// Keeps what `fd` has to read, up to `most` bytes; closes it at its end.
void Drain(Descriptor& fd, std::string& kept, size_t most) {
    char buffer[4096];
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) fd.Close();  // it has ended, or closed this stream
    else if (kept.size() < most) kept.append(buffer, std::min(static_cast<size_t>(n), most - kept.size()));
}

}  // namespace

Child Spawn(const std::vector<std::string>& argv, ChildStream in, ChildStream out, ChildStream err) {
    Child child;
    Pipe pipes[3];
    const ChildStream streams[3] = {in, out, err};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd < 3; ++fd) {
        if (streams[fd] == ChildStream::Piped) {
            if (!MakePipe(pipes[fd])) {
                child.err = errno;
                posix_spawn_file_actions_destroy(&actions);
                return child;
            }
            posix_spawn_file_actions_adddup2(&actions, fd == 0 ? pipes[fd].read.Get() : pipes[fd].write.Get(), fd);
        } else if (streams[fd] == ChildStream::Discarded) {
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
        }
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<std::string> words = argv;
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    const int started = SystemCall([&] {
        const int failed = ::posix_spawnp(&child.pid, pointers[0], &actions, &attributes, pointers.data(), environ);
        errno = failed;
        return failed == 0 ? 0 : -1;
    });
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (started != 0) {
        child.pid = -1;
        child.err = errno;
        return child;
    }
    child.input = std::move(pipes[0].write);
    child.output = std::move(pipes[1].read);
    child.errors = std::move(pipes[2].read);
    return child;  // the child's ends are closed with `pipes`
}

Exchanged Exchange(Child& child, std::string_view input, size_t most,
                   std::optional<std::chrono::steady_clock::time_point> deadline) {
    Exchanged exchanged;
    PipeSignalIgnored ignored;
    if (child.input.Valid()) ::fcntl(child.input.Get(), F_SETFL, O_NONBLOCK);
    exchanged.taken = input.empty();
    if (exchanged.taken) child.input.Close();
    while (child.input.Valid() || child.output.Valid() || child.errors.Valid()) {
        // A closed end (-1) is passed over.
        pollfd fds[3] = {
            {child.input.Get(), POLLOUT, 0}, {child.output.Get(), POLLIN, 0}, {child.errors.Get(), POLLIN, 0}};
        int wait = -1;
        if (deadline) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
            wait = static_cast<int>(std::clamp<int64_t>(left.count(), 0, 1 << 30));
        }
        const int ready = ::poll(fds, 3, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        if (ready == 0) {  // past the deadline
            exchanged.timedOut = true;
            ::kill(child.pid, SIGKILL);
            break;
        }
        if (fds[0].revents != 0) {
            const ssize_t n = ::write(child.input.Get(), input.data(), input.size());
            if (n > 0) input.remove_prefix(static_cast<size_t>(n));
            exchanged.taken = input.empty();
            // Done, or the child has gone.
            if (exchanged.taken || (n < 0 && errno != EAGAIN && errno != EINTR)) child.input.Close();
        }
        if (fds[1].revents != 0) Drain(child.output, exchanged.output, most);
        if (fds[2].revents != 0) Drain(child.errors, exchanged.errors, most);
    }
    exchanged.status = WaitFor(child.pid);
    return exchanged;
}

int WaitFor(pid_t pid) {
    int status = 0;
    for (;;) {
        if (::waitpid(pid, &status, 0) >= 0) return status;
        if (errno != EINTR) return -1;
    }
}

}  // namespace nimbrel::posix
