// A stand-in installer for the setup selector's tests: appends the path it was started as to the
// file the environment variable ORB_STANDIN_LOG names.

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* log = std::getenv("ORB_STANDIN_LOG");
    if (!log || argc < 1) return 1;
    std::FILE* file = std::fopen(log, "a");
    if (!file) return 1;
    std::fprintf(file, "%s\n", argv[0]);
    std::fclose(file);
    return 0;
}
