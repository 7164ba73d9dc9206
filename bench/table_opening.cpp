// The floor under the headless turns: what the file work of a press costs on
// this machine. An opening of a table-sized file (open, one read, close) is
// what a landing did before the table was kept in memory; a look at its stamp
// (stat) is what a press still does so that a change made from outside is
// seen; the cheapest system call there is (getppid) is the least any look
// asking the system could cost. Prints microseconds of CPU time for each.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

double cpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Step>
double microsecondsEach(long rounds, Step step) {
    const double start = cpuSeconds();
    for (long i = 0; i < rounds; ++i)
        step();
    return (cpuSeconds() - start) / static_cast<double>(rounds) * 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("table_opening FILE [ROUNDS]\n", stderr);
        return 2;
    }
    const char* path = argv[1];
    const long rounds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 200000;
    struct stat info {};
    if (::stat(path, &info) != 0) {
        std::perror(path);
        return 1;
    }
    std::array<char, 39 * 65 + 1> buffer{};
    const double opening = microsecondsEach(rounds, [&] {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            if (::read(fd, buffer.data(), buffer.size()) < 0)
                std::perror(path);
            ::close(fd);
        }
    });
    const double stamp = microsecondsEach(rounds, [&] { ::stat(path, &info); });
    const double call = microsecondsEach(rounds, [] { ::syscall(SYS_getppid); });
    std::printf("probe table_opening us=%.2f stat_us=%.2f syscall_us=%.2f\n", opening, stamp, call);
    return 0;
}
