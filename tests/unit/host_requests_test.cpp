// The embedding boundary: a scripted host runs the interpreter and posts every
// kind of request both while the interpreter waits for input and while it
// evaluates; the console output shows where each request took effect.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "embed/koral_embed.h"

namespace koral {
namespace {

// A computation long enough to reach several pump points.
const char* const longComputation = "(progn (dotimes (i 5000) i) 'finished)";

// One step of the user's side: a line typed into the console, or a request
// posted while the interpreter waits for input.
struct Event {
  std::string line;
  bool isRequest = false;
  Request request{RequestKind::UpdateStatus, {}};
};
Event line(std::string text) { return {std::move(text) + "\n"}; }
Event post(RequestKind kind, std::string path = {}) { return {{}, true, {kind, std::move(path)}}; }

class ScriptedHost : public Host {
 public:
  std::deque<Event> events;
  // Posted at the interpreter's first pump point after the line `trigger` has
  // been handed out whole, i.e. during the evaluation of that line.
  std::vector<Request> duringEvaluation;
  std::string trigger = std::string(longComputation) + "\n";
  std::string output;
  std::string status;

  int readChar() override {
    while (pos_ >= current_.size()) {
      if (events.empty()) return HOST_END_OF_INPUT;
      Event e = std::move(events.front());
      events.pop_front();
      if (e.isRequest) {
        postRequest(e.request);
        return HOST_REQUEST_WAITING;
      }
      current_ = e.line;
      pos_ = 0;
    }
    return static_cast<unsigned char>(current_[pos_++]);
  }
  void writeChar(int c) override { output += char(c); }
  void flush() override {}
  void discardInput() override {}
  int getKey() override { return readChar(); }
  void pumpMessages() override {
    if (current_ != trigger || pos_ < current_.size()) return;
    for (Request& r : duringEvaluation) postRequest(std::move(r));
    duringEvaluation.clear();
  }
  void setStatusText(const char* text) override { status = text; }
  void showFatalMessage(const char* text) override { output += std::string("FATAL ") + text; }

 private:
  std::string current_;
  size_t pos_ = 0;
};

class HostRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("koral-requests-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  // Runs the interpreter on the script; the result is lispMain's.
  int run() {
    std::vector<std::string> words{"koral", "-w"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return runInterpreter(host, int(words.size()), argv.data());
  }

  // Fails unless the output holds the pieces in this order.
  void expectInOrder(const std::vector<std::string>& pieces) {
    size_t at = 0;
    for (const std::string& p : pieces) {
      size_t found = host.output.find(p, at);
      ASSERT_NE(found, std::string::npos)
          << "missing \"" << p << "\" after offset " << at << " in:\n"
          << host.output;
      at = found + p.size();
    }
  }

  std::filesystem::path dir_;
  ScriptedHost host;
};

TEST_F(HostRequestsTest, BreakDuringEvaluationAndContinueDuringWait) {
  host.events = {line(longComputation), post(RequestKind::Continue), line("(+ 1 2)")};
  host.duringEvaluation = {{RequestKind::BreakLoop, {}}};
  run();
  expectInOrder({"**BREAK**", "1> ", "FINISHED", "> ", "3"});
}

TEST_F(HostRequestsTest, LevelRequestsDuringWait) {
  host.events = {line("(break \"stop\")"),
                 line("(break \"stop\")"),
                 post(RequestKind::ReturnLevel),
                 line("'one"),
                 line("(break \"stop\")"),
                 post(RequestKind::TopLevel),
                 line("(+ 20 22)")};
  run();
  expectInOrder({"2> ", "1> ONE", "2> ", "\n> 42"});
  EXPECT_EQ(statusSnapshot().breakLevel, 0);
}

TEST_F(HostRequestsTest, LevelRequestsDuringEvaluation) {
  // Top level from inside a computation two break levels deep.
  host.events = {line("(break \"stop\")"), line("(break \"stop\")"), line(longComputation),
                 line("'after")};
  host.duringEvaluation = {{RequestKind::TopLevel, {}}};
  run();
  expectInOrder({"2> ", "\n> AFTER"});
  EXPECT_EQ(host.output.find("FINISHED"), std::string::npos);
}

TEST_F(HostRequestsTest, LoadFileDuringWaitAndDuringEvaluation) {
  std::ofstream(path("one.lsp")) << "(setq loaded-one 41)\n";
  std::ofstream(path("two.lsp")) << "(setq loaded-two 1)\n";
  host.events = {post(RequestKind::LoadFile, path("one.lsp")), line(longComputation),
                 line("(+ loaded-one loaded-two)")};
  host.duringEvaluation = {{RequestKind::LoadFile, path("two.lsp")}};
  run();
  // The load during evaluation lets the computation go on.
  expectInOrder({"FINISHED", "42"});
}

TEST_F(HostRequestsTest, SaveAndRestoreImage) {
  const std::string image = path("saved.wks");
  host.events = {line("(setq kept 1)"), post(RequestKind::SaveImage, image), line("(setq kept 2)"),
                 post(RequestKind::RestoreImage, image), line("kept"),
                 // A restore that cannot be read changes nothing.
                 post(RequestKind::RestoreImage, path("missing.wks")), line("(list kept 'same)")};
  run();
  ASSERT_TRUE(std::filesystem::exists(image));
  expectInOrder({"[ returning to the top level ]", "> 1", "(1 SAME)"});
}

TEST_F(HostRequestsTest, RestoreDuringEvaluationAbandonsIt) {
  const std::string image = path("saved.wks");
  host.events = {line("(setq kept 'saved)"), post(RequestKind::SaveImage, image),
                 line(longComputation), line("kept")};
  host.duringEvaluation = {{RequestKind::RestoreImage, image}};
  run();
  expectInOrder({"[ returning to the top level ]", "SAVED"});
  EXPECT_EQ(host.output.find("FINISHED"), std::string::npos);
}

TEST_F(HostRequestsTest, DribbleCollectAndStatus) {
  const std::string transcript = path("dribble.txt");
  host.events = {post(RequestKind::Dribble, transcript),
                 line("(+ 2 2)"),
                 post(RequestKind::UpdateStatus),
                 line("'status"),
                 post(RequestKind::Dribble),
                 line("'untold"),
                 post(RequestKind::Collect)};
  run();
  std::stringstream written;
  written << std::ifstream(transcript).rdbuf();
  EXPECT_NE(written.str().find("(+ 2 2)"), std::string::npos) << written.str();
  EXPECT_EQ(written.str().find("UNTOLD"), std::string::npos) << written.str();
  // The last status came from the collection, after the transcript closed.
  EXPECT_NE(host.status.find("Dribble off"), std::string::npos) << host.status;
  EXPECT_FALSE(statusSnapshot().dribbling);
  long collections = statusSnapshot().collections;
  EXPECT_NE(host.status.find("GC calls: " + std::to_string(collections) + " "), std::string::npos)
      << host.status;
}

TEST_F(HostRequestsTest, QuitDuringWaitAndDuringEvaluation) {
  host.events = {line("'before"), post(RequestKind::Quit), line("'never")};
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(host.output.find("NEVER"), std::string::npos);

  ScriptedHost looping;
  looping.events = {line("(loop)")};
  looping.trigger = "(loop)\n";
  looping.duringEvaluation = {{RequestKind::Quit, {}}};
  host = looping;
  EXPECT_EQ(run(), 0);
}

TEST_F(HostRequestsTest, RequestsAreServedInOrder) {
  host.events = {line("(break \"stop\")"), line("(break \"stop\")"), line(longComputation),
                 line("'last")};
  host.duringEvaluation = {{RequestKind::BreakLoop, {}}, {RequestKind::ReturnLevel, {}}};
  run();
  // The break enters level 3, the return leaves it at once for level 2,
  // abandoning the computation.
  expectInOrder({"**BREAK**", "2> LAST"});
  EXPECT_EQ(host.output.find("FINISHED"), std::string::npos);
}

}  // namespace
}  // namespace koral
