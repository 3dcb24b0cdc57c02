#include "common/form.h"

#include <gtest/gtest.h>

namespace {

TEST(Form, ControlsTakeTheFormFontAndAreFoundByName) {
  common::ui::Form form;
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
  memo->SetLine(3, "d");
  EXPECT_EQ(memo->lines, (std::vector<std::string>{"a", "", "", "d"}));
  memo->SetLine(0, "z");
  EXPECT_EQ(memo->lines[0], "z");
}

}  // namespace
