#include <filesystem>
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::filesystem::create_directories(argv[2]);
    return 0;
}
