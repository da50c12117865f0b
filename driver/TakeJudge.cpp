/*
 * Turns a take's path and a passage number into an assessment or one line of error text. The file
 * is checked and read whole, decoded to PCM, then matched with the passage's recitation and
 * assessed. A step that fails ends the work there and leaves its reason for the caller.
 */
#include "driver/TakeJudge.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "practice/TakeAssessor.h"
#include "practice/WavReader.h"

namespace driver {

namespace fs = std::filesystem;

namespace {

bool readFile(const std::string& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = fs::exists(path, ec) ? "not a regular file" : "no such file";
        return false;
    }
    // Tested before the read, so an oversized file is never loaded; the shift makes the message
    // say 128.
    if (fs::file_size(path, ec) > TakeJudge::kMaxFileBytes) {
        error = "larger than " + std::to_string(TakeJudge::kMaxFileBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = std::strerror(errno);
        return false;
    }
    bytes = std::move(text).str();
    return true;
}

}  // namespace

std::optional<practice::TakeResult> TakeJudge::judge(const std::string& takePath, int passage,
                                                     std::string& error) {
    std::string why;
    std::optional<practice::Pcm> take;
    {
        std::string bytes;
        if (readFile(takePath, bytes, why)) take = practice::WavReader::read(bytes, why);
    }
    if (!take) {
        error = takePath + ": " + why;
        return std::nullopt;
    }
    // Looked up after decoding, so an unreadable take is what gets reported even when the passage
    // is wrong too.
    const practice::Recitation* recitation = recitations_.of(passage, why);
    if (!recitation) {
        error = "passage " + std::to_string(passage) + ": " + why;
        return std::nullopt;
    }
    return practice::TakeAssessor::assess(*recitation, *take, passage);
}

}  // namespace driver
