// The floor under the headless turns: what one opening of a table-sized file
// costs on this machine (open, one read, close), the work the game does at
// every landing. Prints microseconds per opening.

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("table_opening FILE [ROUNDS]\n", stderr);
        return 2;
    }
    const long rounds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 200000;
    std::array<char, 39 * 65 + 1> buffer{};
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < rounds; ++i) {
        const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::perror(argv[1]);
            return 1;
        }
        if (::read(fd, buffer.data(), buffer.size()) < 0)
            std::perror(argv[1]);
        ::close(fd);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("probe table_opening us=%.2f\n", seconds / static_cast<double>(rounds) * 1e6);
    return 0;
}
