#include "platform/FileLog.h"

#include <string>

namespace {

void WriteLine(std::FILE* out, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

}  // namespace

FileLog::FileLog(const std::filesystem::path& file) {
    file_ = std::fopen(file.c_str(), "a");
    if (!file_) {
        std::string line = "log: cannot open " + file.string() + "; logging to standard error only";
        WriteLine(stderr, line);
    }
}

FileLog::~FileLog() {
    if (file_) std::fclose(file_);
}

void FileLog::Line(std::string_view text) {
    WriteLine(stderr, text);
    if (file_) WriteLine(file_, text);
}
