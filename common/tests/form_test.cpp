/*
 * Exercises the form model without a window: adding and finding controls, passing messages on,
 * growing a memo and running background work. Controls are used through the plain pointers that
 * Add returns, while the form lives on the stack. The background test plays both worker and host
 * inside one callback, since the work runs on the spot.
 */
#include "common/form.h"

#include <gtest/gtest.h>

namespace {

TEST(Form, ControlsTakeTheFormFontAndAreFoundByName) {
  common::ui::Form form;
  // Set before the controls are added: the test expects Add to hand the font on, to an image's
  // canvas as well.
  form.font.bold = true;
  auto* edit = form.Add<common::ui::Edit>("Edit1", {800, 96, 65, 20});
  auto* image = form.Add<common::ui::Image>("Image1", {0, 0, 30, 20});
  EXPECT_TRUE(edit->font.bold);
  EXPECT_EQ(form.Find("Edit1"), edit);
  EXPECT_EQ(form.FindAs<common::ui::Image>("Image1"), image);
  EXPECT_EQ(form.FindAs<common::ui::Image>("Edit1"), nullptr);
  EXPECT_EQ(form.Find("Edit9"), nullptr);
  EXPECT_EQ(image->canvas.Width(), 30);
  EXPECT_TRUE(image->canvas.Font().bold);
}

TEST(Form, MessagesAreKeptAndPassedToTheSink) {
  struct Sink : common::ui::MessageSink {
    std::vector<std::string> seen;
    void ShowMessage(const std::string& t) override { seen.push_back(t); }
  } sink;
  common::ui::Form form;
  // Sent before a sink is set, so it is kept in Messages() but not replayed to the sink later.
  form.ShowMessage("one");
  form.SetMessageSink(&sink);
  form.ShowMessage("two");
  EXPECT_EQ(form.Messages(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(sink.seen, (std::vector<std::string>{"two"}));
}

TEST(Memo, SetLineGrowsTheMemo) {
  common::ui::Form form;
  auto* memo = form.Add<common::ui::Memo>("Memo1", {0, 0, 10, 10});
  memo->lines = {"a"};
  // The index is zero-based: one line grows to four, and the gap at 1 and 2 is filled with empty
  // strings.
  memo->SetLine(3, "d");
  EXPECT_EQ(memo->lines, (std::vector<std::string>{"a", "", "", "d"}));
  memo->SetLine(0, "z");
  EXPECT_EQ(memo->lines[0], "z");
}

}  // namespace

namespace {

// Without a window the background work runs at once, before the handler goes
// on, so batch runs keep their order of events.
TEST(Form, BackgroundWorkWithoutAHostRunsHereAndNow) {
  common::ui::Form form;
  auto* image = form.Add<common::ui::Image>("Image1", {0, 0, 4, 4});
  std::vector<std::string> order;
  form.RunInBackground(
      [&](common::ui::RunControl& run) {
        order.push_back("work");
        run.Report("cycle 1");
        image->canvas.SetPixel(1, 1, common::kRed);
        run.PublishPictures();
        EXPECT_FALSE(run.StopRequested());
        const auto progress = run.TakeProgress();
        // A failure here leaves only this lambda, not the test; it guards the dereference below.
        ASSERT_TRUE(progress);
        EXPECT_EQ(common::RenderAsWritten(*progress), "cycle 1");
        // The expectations in the callback would prove nothing if it were not called, hence the
        // count.
        int shown = 0;
        run.TakePictures([&](const common::ui::Image& i, const common::Canvas& c) {
          EXPECT_EQ(&i, image);
          EXPECT_EQ(c.Pixel(1, 1), common::kRed);
          ++shown;
        });
        EXPECT_EQ(shown, 1);
      },
      [&](bool stopped) { order.push_back(stopped ? "stopped" : "finish"); });
  order.push_back("after");
  EXPECT_EQ(order, (std::vector<std::string>{"work", "finish", "after"}));
  // An error in the work skips the finish and reaches the handler's caller.
  bool finished = false;
  EXPECT_THROW(form.RunInBackground([](common::ui::RunControl&) { throw std::runtime_error("disk full"); },
                                    [&](bool) { finished = true; }),
               std::runtime_error);
  EXPECT_FALSE(finished);
}

}  // namespace
