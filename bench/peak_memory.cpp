// peak_memory COMMAND [ARGS...]: runs COMMAND with its output as this process's and prints, on standard error, its
// exit status and the largest resident set it reached in kilobytes ("status 0 peak 3812"). The command is started
// from this small process, so that the figure is the command's own and not that of a large parent it was forked
// from (the high-water mark goes through fork and exec).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: peak_memory COMMAND [ARGS...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 2;
    std::fprintf(stderr, "status %d peak %ld\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128, usage.ru_maxrss);
    return 0;
}
