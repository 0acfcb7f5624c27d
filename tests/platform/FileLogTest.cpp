#include "platform/FileLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FileLog, LinesGoToStandardErrorAndAreAppendedToTheFile) {
    const fs::path file = fs::path(testing::TempDir()) / "file_log_test.log";
    fs::remove(file);
    {
        std::ofstream(file) << "earlier run\n";
        testing::internal::CaptureStderr();
        FileLog log(file);
        EXPECT_TRUE(log.HasFile());
        log.Line("first");
        log.Line("second");
        EXPECT_EQ(ReadAll(file), "earlier run\nfirst\nsecond\n");  // flushed per line
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "first\nsecond\n");
    }
    fs::remove(file);
}

TEST(FileLog, AFileThatCannotBeOpenedLeavesStandardError) {
    const fs::path file = fs::path(testing::TempDir()) / "no_such_folder" / "game.log";
    testing::internal::CaptureStderr();
    FileLog log(file);
    log.Line("still here");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(log.HasFile());
    EXPECT_NE(err.find("log: cannot open"), std::string::npos) << err;
    EXPECT_NE(err.find("still here\n"), std::string::npos) << err;
}

}  // namespace
