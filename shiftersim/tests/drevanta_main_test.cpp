// The built program in batch mode, as run from a shell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// CTest may run the cases at once: each keeps its output in files of its own.
Outcome Drevanta(const std::string& args) {
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string out = name + "_out.txt", err = name + "_err.txt";
  const std::string cmd =
      std::string(DREVANTA_PATH) + " --batch " + args + " >" + out + " 2>" + err;
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

TEST(DrevantaBatch, WritesPictureAndTraces) {
  std::filesystem::remove("main_test.png");
  std::filesystem::remove("main_test.csv");
  const Outcome r =
      Drevanta("--wave impulse --scroll 90 --picture main_test.png --traces main_test.csv");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "wave: impulse\nEdit3: 90\nScrollBar1: 90\n");
  EXPECT_EQ(Slurp("main_test.png").substr(1, 3), "PNG");
  const std::string csv = Slurp("main_test.csv");
  EXPECT_EQ(csv.rfind("i,input,u,v,m\n", 0), 0u);
  EXPECT_NE(csv.find("\n50,1,"), std::string::npos);
}

TEST(DrevantaBatch, BadAngleIsStatus2WithTheError) {
  const Outcome r = Drevanta("--phase abc --picture main_test_bad.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("'abc' is not a valid integer value"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
  // The picture still shows the cleared frame.
  EXPECT_TRUE(std::filesystem::exists("main_test_bad.png"));
}

TEST(DrevantaBatch, BadWaveIsStatus2) {
  const Outcome r = Drevanta("--wave saw");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("saw"), std::string::npos) << r.err;
}

}  // namespace
