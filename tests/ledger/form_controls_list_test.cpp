// The controls inspector on the journal voucher: the user types a description and a line, then
// presses Ctrl+Shift+F10 in the form. The inspector lists every control with what it holds, the
// grid as a "[Grid]" line with its table and one "[COL]" line per column with the current line's
// value; a control switched to a password shows no value. Shift+S in the inspector writes the list
// to the text file the user names, an empty line before the grid. The query button of a line that
// is no report table does nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "forms/form_controls_list.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "grids/column_kinds.h"
#include "grids/data_grid.h"
#include "jv_form_fixture.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

class Form_Inspector_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_Account("1-01", "0", "0");
    Add_Account("2-01", "1", "0");
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
  }
  void Png(platform::WinControl& f, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(f, png));
    const char* out = std::getenv("ZYL_TEST_OUTPUT");
    png.save_to_file(std::string(out ? out : "/tmp") + "/" + name + ".png");
  }
};

TEST_P(Form_Inspector_Test, CtrlShiftF10ListsTheControlsWithTheirValuesAndShiftSSavesTheList) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  ASSERT_NE(f, nullptr);
  Type_Into(*f, "DESCR", "Opening cash");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 250, 0), LOGIC_TRUE) << Last_Shown();
  // A control made a password field keeps its text from the inspector.
  O_Control* date = f->Ctrl("JVR_DATE");
  ASSERT_NE(date, nullptr);
  const std::string date_text = date->AsText();
  ASSERT_FALSE(Trim_Text(date_text).empty());
  date->Ctrl_Mode(T_Control_Mode::CONTROL_IS_PASSWORD);
  f->Grid().Go_To("AC_COL", 1);

  const fs::path list = fs::temp_directory_path() / ("zyl-inspector-" + New_Unique_Id() + ".txt");
  bool ran = false;
  auto look = [&](Tfrm_Ctrl* inspector) {
    ASSERT_NE(inspector, nullptr);
    O_Grid& g = *inspector->Ctrls_Grid();
    // Captioned by the form's component name and its master table.
    EXPECT_EQ(inspector->Title().LText().rfind(f->name() + "  ", 0), 0u) << inspector->Title().LText();
    const int descr = inspector->Line_Of("DESCR");
    ASSERT_GT(descr, 0);
    EXPECT_EQ(Trim_Text(g.astext("CTRL_DATA", descr)), "Opening cash");
    EXPECT_EQ(Trim_Text(g.astext("CTRL_FLD_NAME", descr)), f->Ctrl("DESCR")->Fld_Name());
    EXPECT_FALSE(Trim_Text(g.astext("CLASS_NAME", descr)).empty());
    const int pass = inspector->Line_Of("JVR_DATE");
    ASSERT_GT(pass, 0);
    EXPECT_EQ(Trim_Text(g.astext("CTRL_DATA", pass)), "") << "a password's value is never listed";
    EXPECT_EQ(Trim_Text(g.astext("CTRL_MODE_COL", pass)), Ctrl_Mode2Text(T_Control_Mode::CONTROL_IS_PASSWORD));
    // The grid, then its columns with the current line's values.
    const int grid = inspector->Line_Of(f->Grid().name());
    ASSERT_GT(grid, 0);
    EXPECT_EQ(g.get_column_by_id("CTRL_CAPTION")->Get_LText(grid).rfind("[Grid] ", 0), 0u);
    const int account = inspector->Line_Of("AC_COL");
    ASSERT_GT(account, grid);
    EXPECT_EQ(g.get_column_by_id("CTRL_CAPTION")->Get_LText(account).rfind("[COL] ", 0), 0u);
    EXPECT_EQ(Trim_Text(g.astext("CTRL_DATA", account)), "1-01-001-0001");
    // The report-only columns are hidden on a data-entry form; the query button does nothing here.
    EXPECT_EQ(Is_Visible_Mode_Logic(g.get_column_by_id("ORDER")->Ctrl_Mode()), LOGIC_FALSE);
    EXPECT_EQ(Is_Visible_Mode_Logic(g.get_column_by_id("QUERY_COL")->Ctrl_Mode()), LOGIC_FALSE);
    T_Logic ok = LOGIC_TRUE;
    O_Column* button = g.get_column_by_id("TABLE_QUERY_BTN");
    button->On_PreValid(*button, account, ok);
    EXPECT_EQ(ok, LOGIC_FALSE);
    const size_t windows = host.modal_forms.size();
    inspector->Show_Table_Query(account);
    EXPECT_EQ(host.modal_forms.size(), windows);
    Png(*inspector, "form_inspector_jv_latin");
    inspector->Language(T_Language::ARABIC);
    Png(*inspector, "form_inspector_jv_arabic");
    inspector->Language(T_Language::LATIN);
    // Shift+S: the list into the file the user names.
    host.answer_file(list.string());
    g.set_focus();
    platform::simulate_key(g, 'S', platform::ShiftState(platform::Shift::ssShift));
  };
  int closed_with = platform::mrNone;
  host.on_form("frm_Ctrl", [&](platform::Form& form) {
    ran = true;
    look(dynamic_cast<Tfrm_Ctrl*>(&form));
    // Escape closes the list, from its grid, as a user without a window frame leaves it.
    auto* inspector = dynamic_cast<Tfrm_Ctrl*>(&form);
    if (inspector != nullptr) platform::simulate_key(*inspector->Ctrls_Grid(), platform::vk::kEscape);
    closed_with = form.modal_result();
    return form.modal_result();
  });
  platform::simulate_key(*f->Ctrl("DESCR")->Edit_Ctrl(), platform::vk::f(10),
                         platform::Shift::ssCtrl | platform::Shift::ssShift);
  ASSERT_TRUE(ran) << "Ctrl+Shift+F10 opened no inspector";
  EXPECT_EQ(closed_with, platform::mrCancel) << "Escape left the inspector open";
  EXPECT_TRUE(host.unexpected.empty()) << host.unexpected.front();

  const T_Strings lines = Load_Text_File(list.string());
  fs::remove(list);
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("form = " + f->name(), 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Ctrl Name,Fld Name,Ctrl Mode,Type,DICT ID,Ctrl Caption,Data,");
  bool descr_line = false, blank_before_grid = false;
  for (size_t i = 4; i < lines.size(); ++i) {
    if (lines[i].rfind("DESCR,", 0) == 0) descr_line = lines[i].find(",Opening cash,") != std::string::npos;
    if (lines[i].find("[Grid] ") != std::string::npos) blank_before_grid = lines[i - 1].empty();
    EXPECT_EQ(lines[i].find("JVR_DATE,") == 0 && lines[i].find(date_text) != std::string::npos, false)
        << "the password's value was written: " << lines[i];
  }
  EXPECT_TRUE(descr_line);
  EXPECT_TRUE(blank_before_grid);
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Inspector_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
