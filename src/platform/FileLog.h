// The diagnostic log of the real game: each line goes to standard error and is appended to
// a log file in the data folder, flushed at once so that a crash loses nothing.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/ILog.h"

class FileLog : public ILog {
  public:
    // A file that cannot be opened leaves the log on standard error alone (it says so once).
    explicit FileLog(const std::filesystem::path& file);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    void Line(std::string_view text) override;
    bool HasFile() const { return file_ != nullptr; }

  private:
    std::FILE* file_ = nullptr;  // owned; null when the file could not be opened
};
