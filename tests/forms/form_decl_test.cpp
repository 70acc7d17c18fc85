// Declared forms: the layout routine's placement, its checks of a declaration, and the test form with
// its data-entry toolbar rendered in Latin and in Arabic (PNGs in the test output folder).

#include <cstdlib>
#include <filesystem>

#include "controls/custom_control.h"
#include "forms_fixture.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using platform::Application;

TEST_F(FormsTest, LayoutPlacesCellsLeftToRightInDesignPixels) {
  const T_Form_Layout l = Layout_Form_Decl(Jvr_Decl(), 32);
  EXPECT_TRUE(l.Errors.empty());
  ASSERT_EQ(l.Ctrls.size(), Jvr_Decl().Ctrls.size());
  // Two columns of (560 - 16 - 8) / 2 = 268 between margins of 8; rows of 28 from 32 + 8.
  const T_Placed& type = l.Ctrls[0];
  EXPECT_EQ(type.Decl->Id, "JVR_TYPE");
  EXPECT_EQ(type.Left, 8);
  EXPECT_EQ(type.Top, 40);
  EXPECT_EQ(type.Width, 268);
  EXPECT_EQ(type.Height, 24);
  EXPECT_EQ(type.Caption_Width, 100);
  EXPECT_EQ(l.Ctrls[1].Left, 8 + 268 + 8);
  EXPECT_EQ(l.Ctrls[2].Top, 40 + 28);
  EXPECT_EQ(l.Ctrls[3].Caption_Width, 0);
  // The pages sit under the two rows of the band; a memo of three rows fills its page.
  EXPECT_EQ(l.Pages_Top, 40 + 2 * 28 + 4);
  const T_Placed& notes = l.Ctrls.back();
  EXPECT_EQ(notes.Decl->Id, "NOTES");
  EXPECT_EQ(notes.Top, 8);
  EXPECT_EQ(notes.Height, 3 * 28 - 4);
  EXPECT_EQ(l.Pages_Height, 24 + 8 + 3 * 28 + 8);
  EXPECT_EQ(l.Client_Height, l.Pages_Top + l.Pages_Height + 8);
}

TEST_F(FormsTest, LayoutReportsFaultsOfTheDeclaration) {
  const T_Form_Decl bad{.Columns = 2,
                        .Ctrls = {{.Id = "A"},
                                  {.Id = "B", .Col = 0},
                                  {.Id = "C", .Col = 1, .Span = 2},
                                  {.Id = "D", .Page = "NO_PAGE"}}};
  const T_Form_Layout l = Layout_Form_Decl(bad, 0);
  ASSERT_EQ(l.Errors.size(), 3u);
  EXPECT_EQ(l.Errors[0], "B: cell taken by A");
  EXPECT_EQ(l.Errors[1], "C: outside the 2 columns");
  EXPECT_EQ(l.Errors[2], "D: no page NO_PAGE");
}

TEST_F(FormsTest, TabOrderFollowsTheDeclaredNumbers) {
  const T_Form_Decl d{
      .Ctrls = {{.Id = "A", .Tab = 2}, {.Id = "B", .Row = 1}, {.Id = "C", .Row = 2, .Tab = 1}}};
  const T_Form_Layout l = Layout_Form_Decl(d, 0);
  ASSERT_EQ(l.Ctrls.size(), 3u);
  EXPECT_EQ(l.Ctrls[0].Decl->Id, "C");
  EXPECT_EQ(l.Ctrls[1].Decl->Id, "A");
  EXPECT_EQ(l.Ctrls[2].Decl->Id, "B");
}

std::filesystem::path Output_Folder() {
  const char* out = std::getenv("ZYL_TEST_OUTPUT");
  std::filesystem::path p = out ? out : "/tmp/zyl-test-output";
  std::filesystem::create_directories(p);
  return p;
}

TEST_F(FormsTest, DeclaredFormMirrorsForArabicAndRenders) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  f->Language(T_Language::LATIN);
  f->show();
  Application::instance().process_messages();
  platform::Control* date = f->Get_Control("TRANS_DATE");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->left(), 8);
  const int parent_width = date->parent()->client_width();
  platform::Bitmap latin;
  ASSERT_TRUE(platform::render_control(*f, latin));
  latin.save_to_file((Output_Folder() / "forms_jvr_latin.png").string());

  f->Language(T_Language::ARABIC);
  Application::instance().process_messages();
  // The framework mirrors the declared layout: left := parent width - left - width.
  EXPECT_EQ(date->left(), parent_width - 8 - date->width());
  EXPECT_EQ(f->caption(), "قيد يومية");
  platform::Bitmap arabic;
  ASSERT_TRUE(platform::render_control(*f, arabic));
  arabic.save_to_file((Output_Folder() / "forms_jvr_arabic.png").string());
  EXPECT_EQ(arabic.width(), latin.width());

  f->Language(T_Language::LATIN);
  EXPECT_EQ(date->left(), 8);
}

}  // namespace
}  // namespace zyl::test
