// The voucher grid as a user works it in the shown JV form, with the platform's keys and clicks:
// Tab and Enter move through the cells and rows and leave the grid only at its end; entering a cell
// selects its value so that typing replaces it; a negative amount is refused with a message; a short
// account code is expanded as the account form expands it; a stored voucher shows every line's
// description and a save changes only what was typed; text cells keep what was typed across a
// language switch and are drawn in Arabic too. PNGs of the form before and after.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "../grids/jv_grid_fixture.h"
#include "controls/progress_panel.h"
#include "foundation/globals.h"
#include "foundation/messages.h"
#include "grids/cell_editor.h"
#include "grids/data_grid.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "ledger/form_widgets.h"
#include "controls/list_box.h"
#include "grids/grid_extra_cols.h"
#include "grids/grid_import.h"
#include "platform/ui/lists.h"
#include "grids/grid_toolbar.h"
#include "dictionary/dict_lists.h"
#include "database/records.h"
#include "jv_form_fixture.h"
#include "ledger/jv_class.h"
#include "ledger/posting.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "platform/ui/timer.h"
#include "shell/active_menu.h"
#include "ledger/gl_forms.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

class JV_Grid_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
    ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC1"}, {"LNAME", "Centre"}, {"DETAILED", "1"}}), 0);
  }
  static void Pump() { platform::Application::instance().process_messages(); }

  // The user's import: a right click on the grid's first account cell, "Import From File" on its
  // menu, the file chosen in the dialog.
  void Import_Through_Menu(TJVR_FORM& f, const std::string& file) {
    host.answer_file(file);
    host.choose_menu_item("_GRID_IMPORT_EXPORT");
    O_Grid& g = f.Grid();
    O_Column* account = f.Col("AC_COL");
    const platform::Rect h = g.Header_Rect(*account);
    platform::simulate_right_click(g, (h.left + h.right) / 2, g.Get_data_Cell_Top(*account, 1) + 4);
    Pump();
  }

  // A click in the middle of a cell, on whatever lies there: the editor of the current cell covers
  // it, else the grid paints it.
  static void Click_Cell(TJVR_FORM& f, const char* col, int row) {
    O_Grid& g = f.Grid();
    O_Column* c = f.Col(col);
    const int x = c->Left + c->Width / 2, y = g.Get_data_Cell_Top(*c, row) + g.Geometry().Row_Height / 2;
    platform::WinControl* box = c->Edit_Control() ? c->Edit_Control()->Key_Control() : nullptr;
    if (box != nullptr && box->visible() && g.Current_Column() == c && g.Current_Row() == row) {
      const platform::Point p = box->screen_to_client(g.client_to_screen({x, y}));
      platform::simulate_click(*box, p.x, p.y);
    } else {
      platform::simulate_click(g, x, y);
    }
    Pump();
  }
  static void Key(TJVR_FORM& f, std::uint16_t key, platform::ShiftState shift = {}) {
    platform::simulate_key(f, key, shift);
    Pump();
  }
  static void Type(TJVR_FORM& f, const std::string& text) {
    platform::simulate_typing(f, text);
    Pump();
  }
  // The cell the cursor stands on, and whether the keyboard focus is inside the grid.
  static std::string Cell(TJVR_FORM& f) {
    O_Grid& g = f.Grid();
    std::string where = (g.Current_Column() ? g.Current_Column()->ID() : "?") + ":" + std::to_string(g.Current_Row());
    bool inside = false;
    for (platform::Control* c = f.active_control(); c != nullptr; c = c->parent()) inside = inside || c == &g;
    return inside ? where : where + " (focus outside the grid)";
  }
  // What the current cell's editor shows and which part of it is selected.
  static std::string Editor_Text(TJVR_FORM& f) {
    O_Column* c = f.Grid().Current_Column();
    auto* box = c && c->Edit_Control() ? dynamic_cast<platform::Edit*>(c->Edit_Control()->Key_Control()) : nullptr;
    return box ? box->text() : "<no editor>";
  }
  static std::string Selected(TJVR_FORM& f) {
    O_Column* c = f.Grid().Current_Column();
    auto* box = c && c->Edit_Control() ? dynamic_cast<platform::Edit*>(c->Edit_Control()->Key_Control()) : nullptr;
    return box ? box->text().substr(box->sel_start(), box->sel_length()) : "";
  }
  void Save_Png(TJVR_FORM& f, const std::string& name) {
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(f, png));
    png.save_to_file(testing_grids::output_folder() + "/jv_grid_" + name + "_" + (maria() ? "maria" : "sqlite") + ".png");
  }
  std::string Line_Text(const char* field, const char* account) {
    auto rows = Rows({std::string("Select A.") + field + " From &TRANSACTION_TBL A", std::string("Where A.GL_AC_ID = \"") + account + "\""});
    return rows && rows->Rows_Count() == 1 ? Trim_Text(rows->Get_Cell_AsText(field, 0)) : "<" + std::to_string(rows ? rows->Rows_Count() : -1) + " rows>";
  }
};

// Tab and Enter walk the cells of a line and go on to the next line; the voucher number is never
// reached from inside the grid. The grid is left forwards from an empty line (or with Ctrl+Enter)
// and backwards from its first cell.
// A long file imported into the voucher form's grid: the form's difference adds every line up, and
// it used to be shown again for each amount set, so the import took time growing with the square of
// the lines (512 lines of a 100,000-line file in 35 s in the running program); so were the amount
// check's column totals, summed again for each line. Both wait for the end of the import: the lines
// come in at a steady pace and the difference is that of the whole file.
TEST_P(JV_Grid_Test, ALongFileIsImportedAtASteadyPaceAndTheDifferenceShownOnceAtTheEnd) {
  TJVR_FORM* f = Open_JV_Form("01");
  ASSERT_NE(f, nullptr);
  const std::string definition = Get_Load_Ini_File_Name(f->Grid());
  std::filesystem::create_directories(std::filesystem::path(definition).parent_path());
  std::ofstream(definition) << "AC_COL\nDEBIT_COL\nCREDIT_COL\nDESCRIPTION\n";
  const std::string file = std::filesystem::path(definition).parent_path().string() + "/lines.csv";
  const auto import = [&](int lines) {
    {
      std::ofstream out(file);
      // Pairs that balance, and one more debit of 0.75 at the end.
      for (int i = 1; i <= lines; ++i)
        out << (i % 2 ? "1-01-001-0001," + std::to_string(i % 97) + ".25,0" : "2-01-001-0001,0," + std::to_string((i - 1) % 97) + ".25")
            << ",Line " << i << "\n";
      out << "1-01-001-0001,0.75,0,Last\n";
    }
    // The process's own processor time: what the import costs, whatever else the machine is doing.
    const auto cpu_seconds = [] {
      timespec t{};
      ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
      return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    };
    const double start = cpu_seconds();
    const T_Import_Result r = Import_Csv_File(definition, file, f->Grid());
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Imported, lines + 1);
    EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "0.75");
    return cpu_seconds() - start;
  };
  const double short_file = import(400);
  const double long_file = import(1600);
  // Four times the lines: about four times the time (sixteen before).
  EXPECT_LT(long_file, short_file * 8) << short_file << " s for 400 lines, " << long_file << " s for 1,600";
}

// The same as the user imports, through the grid's menu and the file dialog: the difference of the
// imported lines is shown once the import is over (it stayed 0.00, the import still under way when
// the totals were announced).
TEST_P(JV_Grid_Test, AnImportThroughTheGridsMenuShowsTheDifferenceOfTheLines) {
  TJVR_FORM* f = Open_JV_Form("01");
  ASSERT_NE(f, nullptr);
  f->show();
  platform::Application::instance().process_messages();
  const std::string definition = Get_Load_Ini_File_Name(f->Grid());
  std::filesystem::create_directories(std::filesystem::path(definition).parent_path());
  std::ofstream(definition) << "AC_COL\nDEBIT_COL\nCREDIT_COL\nDESCRIPTION\n";
  const std::string file = std::filesystem::path(definition).parent_path().string() + "/three.csv";
  std::ofstream(file) << "1-01-001-0001,10.01,0,One\n1-01-001-0001,10.01,0,Two\n2-01-001-0001,0,15,Three\n";
  Import_Through_Menu(*f, file);
  EXPECT_EQ(Trim_Text(f->Col("DESCRIPTION")->Get_LText(3)), "Three");
  EXPECT_EQ(f->Col("CREDIT_COL")->Get_AsNum(3), 15);
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "5.02");
}

// Every cell of the grid's rows, as text, and the voucher's difference: what a stopped import must
// leave as it found it.
std::string Grid_Lines(TJVR_FORM& f) {
  O_Grid& g = f.Grid();
  std::string out = "rows " + std::to_string(g.Row_Count()) + " difference " + f.Ctrl("DIFFERENCE")->AsText() + "\n";
  for (int r = 1; r <= g.Row_Count(); ++r) {
    for (int i = 0; i < g.columncount(); ++i) {
      O_Column* c = g.get_column(i);
      out += c->ID() + "=" + Trim_Text(c->Get_AText(r)) + "/" + Trim_Text(c->Get_LText(r)) + ";";
    }
    out += "\n";
  }
  return out;
}

// The user imports a few lines, then starts a long file and presses the progress panel's Cancel:
// the lines imported before are all still there, cell for cell, with their difference (the grid used
// to be left empty), and the bar showed the share of the file read (it stood near full at 2 % of
// the file).
TEST_P(JV_Grid_Test, ACancelledImportLeavesTheEarlierLinesAndTheBarShowedTheShareRead) {
  TJVR_FORM* f = Open_JV_Form("01");
  ASSERT_NE(f, nullptr);
  f->show();
  Pump();
  O_Grid& g = f->Grid();
  const std::string definition = Get_Load_Ini_File_Name(g);
  const std::filesystem::path folder = std::filesystem::path(definition).parent_path();
  std::filesystem::create_directories(folder);
  std::ofstream(definition) << "AC_COL\nDEBIT_COL\nCREDIT_COL\nDESCRIPTION\n";
  const std::string few = (folder / "few.csv").string();
  std::ofstream(few) << "1-01-001-0001,10.01,0,One\n1-01-001-0001,10.01,0,Two\n2-01-001-0001,0,15,Three\n"
                        "2-01-001-0001,0,1.25,Four\n";
  Import_Through_Menu(*f, few);
  const std::string before = Grid_Lines(*f);
  ASSERT_EQ(Trim_Text(f->Col("DESCRIPTION")->Get_LText(4)), "Four") << before;
  ASSERT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "3.77");

  constexpr int kLines = 20000;
  const std::string many = (folder / "many.csv").string();
  {
    std::ofstream out(many);
    for (int i = 1; i <= kLines; ++i) out << (i % 2 ? "1-01-001-0001,1,0,Line " : "2-01-001-0001,0,1,Line ") << i << "\n";
  }
  const t_env_type was = O_Main_Data().env_type;
  O_Main_Data().env_type = t_env_type::etdesktop;
  O_Gage_Process* panel = Get_Gage_Process();
  ASSERT_NE(panel, nullptr);
  panel->set_parent(f);
  panel->Adjust();
  // Once the panel counts lines past the first few hundred, the user clicks its Cancel button; the
  // line shown and the bar then are taken.
  std::string label;
  double bar = -1;
  platform::WindowTimer click(nullptr);
  click.set_interval(20);
  click.on_timer = [&](platform::WindowTimer& t) {
    const std::string text = panel->Label_Text();
    const std::size_t at = text.find("-- Line ");
    if (at == std::string::npos || std::stoi(text.substr(at + 8)) < 300) return;
    t.set_enabled(false);
    label = text;
    const T_ProgressBar& b = *panel->Progress_Bar();
    bar = b.max() > b.min() ? double(b.position() - b.min()) / (b.max() - b.min()) : -1;
    ASSERT_TRUE(panel->Cancel_Button()->visible());
    platform::simulate_click(*panel->Cancel_Button());
  };
  click.set_enabled(true);
  const std::size_t messages = shown.size();
  Import_Through_Menu(*f, many);
  click.set_enabled(false);
  O_Main_Data().env_type = was;
  panel->set_parent(nullptr);

  ASSERT_FALSE(label.empty()) << "the panel never counted lines";
  const int line = std::stoi(label.substr(label.find("-- Line ") + 8));
  ASSERT_GT(shown.size(), messages);
  EXPECT_NE(shown.back().find("stopped at line " + std::to_string(line)), std::string::npos) << shown.back();
  EXPECT_EQ(Grid_Lines(*f), before);
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "3.77");
  // The bar shows the lines read of the file's, to a tenth of a percent or so.
  const double share = double(line) / kLines;
  EXPECT_NEAR(bar, share, 0.01) << label << ": bar at " << bar * 100 << " %, " << share * 100 << " % of the file read";
  // The four lines and the empty entry line after them.
  EXPECT_EQ(g.Row_Count(), 5);
  EXPECT_EQ(f->Col("CREDIT_COL")->Get_AsNum(3), 15);
}

TEST_P(JV_Grid_Test, TabAndEnterMoveThroughTheGridAndLeaveItOnlyAtItsEnd) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  ASSERT_EQ(Cell(*f), "AC_COL:1");
  Save_Png(*f, "keys_before");
  Type(*f, "1-01-001-0001");
  Key(*f, vk::kTab);
  EXPECT_EQ(Cell(*f), "ID_COL:1");
  Key(*f, vk::kReturn);
  EXPECT_EQ(Cell(*f), "DEBIT_COL:1");
  Type(*f, "250");
  Key(*f, vk::kReturn);
  // Credit cannot be entered beside a debit: the cursor goes on to the cost centre.
  EXPECT_EQ(Cell(*f), "CC_COL:1");
  EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(1), 250);
  Type(*f, "CC1");
  Key(*f, vk::kTab);
  EXPECT_EQ(Cell(*f), "PRJ_COL:1");
  Key(*f, vk::kTab);
  EXPECT_EQ(Cell(*f), "DESCRIPTION:1");
  Key(*f, vk::kTab, platform::ShiftState(platform::Shift::ssShift));
  EXPECT_EQ(Cell(*f), "PRJ_COL:1");
  // On through the last cells of the line to the next line's account.
  for (int i = 0; i < 12 && f->Grid().Current_Row() == 1; ++i) Key(*f, vk::kReturn);
  EXPECT_EQ(Cell(*f), "AC_COL:2");
  EXPECT_EQ(f->Ctrl("TRANS_NO")->AsText(), "");
  Type(*f, "2-01-001-0001");
  Key(*f, vk::kReturn);
  Key(*f, vk::kReturn);
  Key(*f, vk::kReturn);
  EXPECT_EQ(Cell(*f), "CREDIT_COL:2");
  Type(*f, "250");
  Key(*f, vk::kReturn);
  EXPECT_EQ(Cell(*f), "CC_COL:2");
  Type(*f, "CC1");
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "0.00");
  EXPECT_EQ(f->Ctrl("TRANS_NO")->AsText(), "");
  Save_Png(*f, "keys_after");
  // Ctrl+Enter leaves forwards.
  Key(*f, vk::kReturn, platform::ShiftState(platform::Shift::ssCtrl));
  EXPECT_THAT(Cell(*f), ::testing::HasSubstr("focus outside the grid"));
  // Back in the first line's account cell, Shift+Tab leaves backwards.
  f->focus_control(&f->Grid(), true);
  f->Grid().Go_To("AC_COL", 1);
  Pump();
  ASSERT_EQ(Cell(*f), "AC_COL:1");
  Key(*f, vk::kTab, platform::ShiftState(platform::Shift::ssShift));
  EXPECT_THAT(Cell(*f), ::testing::HasSubstr("focus outside the grid"));
  EXPECT_EQ(f->Ctrl("TRANS_NO")->AsText(), "");
}

// A click or a key into a cell selects its value; what is typed then replaces it whole.
TEST_P(JV_Grid_Test, EnteringACellSelectsItsValueAndTypingReplacesIt) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  Type(*f, "1-01-001-0001");
  Key(*f, vk::kTab);
  Key(*f, vk::kTab);
  Type(*f, "250");
  Key(*f, vk::kReturn);
  ASSERT_EQ(f->Col("DEBIT_COL")->Get_AsNum(1), 250);
  ASSERT_EQ(Cell(*f), "CC_COL:1");
  Type(*f, "CC1");
  // One click on the debit cell: the cell is entered with its whole value selected.
  Click_Cell(*f, "DEBIT_COL", 1);
  ASSERT_EQ(Cell(*f), "DEBIT_COL:1") << Last_Shown() << " cc " << f->Col("CC_COL")->Get_AsText(1);
  EXPECT_EQ(Selected(*f), Editor_Text(*f));
  EXPECT_THAT(Editor_Text(*f), ::testing::HasSubstr("250"));
  Type(*f, "600");
  Key(*f, vk::kReturn);
  EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(1), 600);
  // The same by the keys: back with Shift+Tab, typing over the amount.
  Click_Cell(*f, "DEBIT_COL", 1);
  Key(*f, vk::kTab);
  Key(*f, vk::kTab, platform::ShiftState(platform::Shift::ssShift));
  ASSERT_EQ(Cell(*f), "DEBIT_COL:1");
  Type(*f, "75");
  Key(*f, vk::kReturn);
  EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(1), 75);
  // A click into the editor of the cell being edited places the caret, as in any box.
  Click_Cell(*f, "DEBIT_COL", 1);
  Click_Cell(*f, "DEBIT_COL", 1);
  EXPECT_EQ(Cell(*f), "DEBIT_COL:1");
  EXPECT_EQ(f->Ctrl("TRANS_NO")->AsText(), "");
}

// Esc in a cell's editor undoes what was typed into the cell and keeps the form open, with no
// question; a second Esc, on the cell as it was, is the form's own again (its closing question).
TEST_P(JV_Grid_Test, EscInACellUndoesTheCellsEditAndAsksNothing) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  Type(*f, "1-01-001-0001");
  Key(*f, vk::kTab);
  Key(*f, vk::kTab);
  Type(*f, "250");
  Key(*f, vk::kReturn);
  ASSERT_EQ(Cell(*f), "CC_COL:1");
  Type(*f, "CC1");
  Click_Cell(*f, "DEBIT_COL", 1);
  ASSERT_EQ(Cell(*f), "DEBIT_COL:1");
  Type(*f, "999");
  const std::size_t before = shown.size();
  Key(*f, vk::kEscape);
  EXPECT_EQ(shown.size(), before) << Last_Shown();
  EXPECT_TRUE(f->visible());
  EXPECT_EQ(Cell(*f), "DEBIT_COL:1");
  EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(1), 250);
  EXPECT_THAT(Editor_Text(*f), ::testing::HasSubstr("250"));
  EXPECT_EQ(Selected(*f), Editor_Text(*f));
  // The account cell too: the stored code comes back.
  Click_Cell(*f, "AC_COL", 1);
  Type(*f, "1-01");
  Key(*f, vk::kEscape);
  EXPECT_EQ(shown.size(), before) << Last_Shown();
  EXPECT_EQ(Trim_Text(f->Col("AC_COL")->Get_AsText(1)), "1-01-001-0001");
  // Nothing left to undo: Esc is the form's, which asks before it closes.
  Key(*f, vk::kEscape);
  EXPECT_GT(shown.size(), before);
}

// A posted voucher, brought onto the form by typing its number, shows its header and its lines
// display-only: a click enters a cell or a box, but what is typed does not go in (nothing of it could
// be saved), and "Fill Grid Descr." is off; the number takes typing still, so that another voucher can
// be brought. After the form is cleared, an unposted voucher's boxes and cells take typing again.
TEST_P(JV_Grid_Test, APostedVoucherShowsItsHeaderAndLinesDisplayOnly) {
  Add_Account("1-01", "0", "0");
  Add_Account("2-01", "1", "0");
  const std::string posted = Save_JV("01", "2024-03-05", "1-01-001-0001", "2-01-001-0001", 250);
  T_Posting_Request request;
  request.jv_types = {"01"};
  request.from_date = "2024-01-01";
  request.to_date = "2024-03-31";
  ASSERT_EQ(Fire_Posting(session_id(), request), 0);
  const std::string open = Save_JV("01", "2024-04-07", "1-01-001-0001", "2-01-001-0001", 120);

  TJVR_FORM* f = Open_JV_Form("01");
  f->show();
  Pump();
  for (const auto& [number, typing_goes_in] : {std::pair{posted, false}, std::pair{open, true}}) {
    SCOPED_TRACE(number);
    f->Panel()->Button("SYS_BTN_CLEAR_FORM")->click();
    Pump();
    platform::WinControl* box = f->Ctrl("TRANS_NO")->Edit_Ctrl();
    ASSERT_NE(box, nullptr);
    f->focus_control(box, true);
    Type(*f, number);
    Key(*f, vk::kTab);
    ASSERT_EQ(f->RecExist(), LOGIC_TRUE) << Last_Shown();
    ASSERT_EQ(Trim_Text(f->Ctrl("TRANS_NO")->AsText()), number);
    // The user goes on into the lines: Tab up to the grid, then clicks from cell to cell.
    f->focus_control(&f->Grid(), true);
    Pump();
    for (const char* col : {"AC_COL", "DEBIT_COL", "DESCRIPTION"}) {
      Click_Cell(*f, col, 1);
      ASSERT_EQ(Cell(*f), std::string(col) + ":1") << Last_Shown();
      O_Column* c = f->Col(col);
      auto* box = dynamic_cast<platform::Edit*>(c->Edit_Control()->Key_Control());
      ASSERT_NE(box, nullptr) << col;
      const std::string before = box->text();
      Type(*f, "9");
      const bool changed = box->text() != before;
      EXPECT_EQ(changed, typing_goes_in) << col << " " << Cell(*f) << ": " << before << " -> " << box->text();
      if (changed) Key(*f, vk::kEscape);  // the cell's stored value comes back
    }
    // Back up into the header, box by box.
    for (const char* id : {"DESCR", "REF_NO", "JVR_DATE"}) {
      auto* header_box = dynamic_cast<platform::Edit*>(f->Ctrl(id)->Edit_Ctrl());
      ASSERT_NE(header_box, nullptr) << id;
      // It looks what it is: the colour of shown fields, or the edit colour.
      EXPECT_EQ(platform::resolve_color(header_box->color()),
                platform::resolve_color(typing_goes_in ? platform::clWhite : platform::clBtnFace))
          << id << std::hex << " drawn " << platform::resolve_color(header_box->color());
      f->focus_control(header_box, true);
      Pump();
      ASSERT_EQ(f->active_control(), header_box) << id << ": " << Last_Shown();
      const std::string before = header_box->text();
      Type(*f, "9");
      const bool changed = header_box->text() != before;
      EXPECT_EQ(changed, typing_goes_in) << id << ": " << before << " -> " << header_box->text();
      if (changed) header_box->set_text(before);
    }
    // "Fill Grid Descr." clicked: on the posted voucher the lines and the form stay as they were.
    auto* fill_button = dynamic_cast<o_button*>(f->find_component("Fill_Descr_Btn"));
    platform::Control* clicked = fill_button ? static_cast<platform::Control*>(fill_button->Inner())
                                             : Field_Input<platform::PushButton>(f, "Fill_Descr_Btn");
    ASSERT_NE(clicked, nullptr);
    f->DataChanged(LOGIC_FALSE);
    platform::simulate_click(*clicked);
    Pump();
    EXPECT_EQ(clicked->enabled(), typing_goes_in);
    EXPECT_EQ(f->DataChanged() == LOGIC_TRUE, typing_goes_in);
    EXPECT_FALSE(dynamic_cast<platform::Edit*>(box)->read_only());
  }
}

// A type whose definition takes no currencies, opened from its menu item, shows one line per row:
// no currency column and no "Curr. Name" heading on a second line (the currency's name kept the
// second line, empty, under every row). The type with currencies keeps its second line with the
// currency columns.
TEST_P(JV_Grid_Test, ATypeWithoutCurrenciesShowsOneLinePerRow) {
  Add_JV_Type("03", "0");
  Register_GL_Forms();
  O_Active_Main_Menu main;
  Start_GL_Menu(main);
  struct Shown {
    int lines = 0, rows = 0, height = 0;
    std::vector<std::string> headings;
  };
  const auto open = [&](const std::string& type) {
    O_Active_Menu_Item* item = Add_Menu_Item(main, "JVR_" + type, "JVR_FORM", "JVR_TYPE;" + type);
    EXPECT_NE(item, nullptr);
    Shown shown_form;
    if (item == nullptr) return shown_form;
    item->Do_Menu_Click();
    Pump();
    TJVR_FORM* f = nullptr;
    for (platform::Form* form : platform::Application::instance().forms())
      if (auto* jv = dynamic_cast<TJVR_FORM*>(form); jv && jv->F_Jvr_Type_Value == type) f = jv;
    EXPECT_NE(f, nullptr) << type;
    if (f == nullptr) return shown_form;
    Save_Png(*f, "type_" + type);
    O_Grid& g = f->Grid();
    shown_form.lines = g.Max_Lines();
    shown_form.rows = g.Height_In_Rows();
    shown_form.height = g.height();
    // The headings the grid draws: every column not hidden that stands on a line the rows have.
    for (int i = 0; i < g.columncount(); ++i)
      if (O_Column* c = g.get_column(i); !c->Hidden() && c->Line_No() <= g.Max_Lines())
        shown_form.headings.push_back(Trim_Text(c->Caption().LText()));
    return shown_form;
  };
  const Shown with_currencies = open("01");
  const Shown plain = open("03");
  EXPECT_EQ(with_currencies.lines, 2);
  EXPECT_THAT(with_currencies.headings,
              ::testing::IsSupersetOf({"Currency", "Curr. Debit", "Curr. Rate", "Curr. Name"}));
  EXPECT_EQ(plain.lines, 1);
  for (const char* heading : {"Currency", "Curr. Debit", "Curr. Credit", "Curr. Rate", "Curr. Name"})
    EXPECT_THAT(plain.headings, ::testing::Not(::testing::Contains(heading)));
  EXPECT_THAT(plain.headings, ::testing::IsSupersetOf({"A/C ID", "Debit", "Credit", "Description"}));
  // One-line rows: at least as many of them in less height.
  EXPECT_GE(plain.rows, with_currencies.rows);
  EXPECT_LT(plain.height, with_currencies.height);
}

// A click on a currency cell of a line whose account has no currency keeps the cell closed and says
// why, in the form's language.
TEST_P(JV_Grid_Test, AClickOnTheCurrencyCellOfAnAccountWithoutCurrencySaysWhy) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  Type(*f, "1-01-001-0001");
  Key(*f, vk::kTab);
  const std::size_t before = shown.size();
  Click_Cell(*f, "CURR_DEBIT_COL", 1);
  EXPECT_NE(Cell(*f), "CURR_DEBIT_COL:1");
  ASSERT_GT(shown.size(), before);
  EXPECT_THAT(shown.back(), ::testing::HasSubstr("has no currency"));
  f->Language(T_Language::ARABIC);
  Click_Cell(*f, "CURR_RATE_COL", 1);
  EXPECT_THAT(shown.back(), ::testing::HasSubstr("ليس له عملة"));
}

// "-50" in an amount cell is refused with a message and the user stays in the cell; it never
// becomes 50 on the same side.
TEST_P(JV_Grid_Test, ANegativeAmountIsRefusedWithAMessage) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  Type(*f, "1-01-001-0001");
  Key(*f, vk::kTab);
  Key(*f, vk::kTab);
  ASSERT_EQ(Cell(*f), "DEBIT_COL:1");
  const size_t before = shown.size();
  Type(*f, "-50");
  Key(*f, vk::kReturn);
  ASSERT_GT(shown.size(), before);
  EXPECT_THAT(shown.back(), ::testing::HasSubstr(Get_Message_LText(-1215)));
  EXPECT_EQ(Cell(*f), "DEBIT_COL:1");
  EXPECT_NE(f->Col("DEBIT_COL")->Get_AsNum(1), 50);
  // Typed again as a positive amount, it is taken.
  Type(*f, "50");
  Key(*f, vk::kReturn);
  EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(1), 50);
  EXPECT_EQ(Cell(*f), "CC_COL:1");
}

// A stored voucher shows each line's description in each language; changing amounts keeps them as
// stored, and a description typed in English over one stored with one text is the line's in both
// languages. Checked in the database after each save.
TEST_P(JV_Grid_Test, AStoredVoucherShowsItsLineDescriptionsAndASaveKeepsWhatWasNotTyped) {
  auto jv = New_JV("01", "2024-02-15");
  for (const auto& [account, debit, arabic, latin] :
       {std::tuple{"1-01-001-0001", 100.0L, "نقدية", "Cash in"}, std::tuple{"2-01-001-0001", 0.0L, "Sales", "Sales"}}) {
    T_GL_JVR_Detail d;
    d.GL_Ac = account;
    d.CC_id = "CC1";
    d.Debit = debit;
    d.Credit = 100 - debit;
    d.ADescr = arabic;
    d.LDescr = latin;
    jv->Add_Trans_Line(d);
  }
  ASSERT_EQ(jv->Save_Voucher(), 0);
  const std::string number = Trim_Text(jv->TRANS_NO->AsText());

  TJVR_FORM* f = Open_JV_Form("01");
  f->show();
  Pump();
  // The number typed into "Trans #" loads the voucher.
  f->focus_control(f->Ctrl("TRANS_NO")->Edit_Ctrl(), true);
  Type(*f, number);
  Key(*f, vk::kTab);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE) << Last_Shown();
  Save_Png(*f, "loaded");
  Click_Cell(*f, "DESCRIPTION", 1);
  ASSERT_EQ(Cell(*f), "DESCRIPTION:1");
  EXPECT_EQ(Editor_Text(*f), "Cash in");
  // New amounts on both lines, typed over the stored ones.
  Click_Cell(*f, "DEBIT_COL", 1);
  Type(*f, "120");
  Key(*f, vk::kReturn);
  Click_Cell(*f, "CREDIT_COL", 2);
  ASSERT_EQ(Cell(*f), "CREDIT_COL:2");
  Type(*f, "120");
  Key(*f, vk::kReturn);
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "0.00");
  Key(*f, vk::f(2));
  EXPECT_THAT(Last_Shown(), ::testing::HasSubstr(number));
  EXPECT_EQ(Line_Text("DEBIT", "1-01-001-0001").substr(0, 3), "120");
  EXPECT_EQ(Line_Text("ADESCR", "1-01-001-0001"), "نقدية");
  EXPECT_EQ(Line_Text("LDESCR", "1-01-001-0001"), "Cash in");
  EXPECT_EQ(Line_Text("ADESCR", "2-01-001-0001"), "Sales");
  EXPECT_EQ(Line_Text("LDESCR", "2-01-001-0001"), "Sales");

  // Loaded again: a new English description of the second line; the first line's stay.
  f->focus_control(f->Ctrl("TRANS_NO")->Edit_Ctrl(), true);
  Type(*f, number);
  Key(*f, vk::kTab);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE) << Last_Shown();
  Click_Cell(*f, "DESCRIPTION", 2);
  ASSERT_EQ(Cell(*f), "DESCRIPTION:2");
  EXPECT_EQ(Selected(*f), "Sales");
  Type(*f, "Goods sold");
  Key(*f, vk::kTab, platform::ShiftState(platform::Shift::ssShift));
  // Switched to Arabic: each line shows its Arabic text, the second the one just typed.
  f->Language(T_Language::ARABIC);
  Pump();
  EXPECT_EQ(f->Col("DESCRIPTION")->Get_AsText(1), "نقدية");
  EXPECT_EQ(f->Col("DESCRIPTION")->Get_AsText(2), "Goods sold");
  Save_Png(*f, "loaded_arabic");
  Key(*f, vk::f(2));
  EXPECT_EQ(Line_Text("ADESCR", "1-01-001-0001"), "نقدية");
  EXPECT_EQ(Line_Text("LDESCR", "1-01-001-0001"), "Cash in");
  EXPECT_EQ(Line_Text("ADESCR", "2-01-001-0001"), "Goods sold");
  EXPECT_EQ(Line_Text("LDESCR", "2-01-001-0001"), "Goods sold");
}

// The voucher number typed short ("1") is the stored number as the type's numbering pads it.
TEST_P(JV_Grid_Test, AShortVoucherNumberTypedInTransNoLoadsTheStoredVoucher) {
  auto jv = New_JV("01", "2024-02-15");
  for (const auto& [account, debit] : {std::pair{"1-01-001-0001", 100.0L}, std::pair{"2-01-001-0001", 0.0L}}) {
    T_GL_JVR_Detail d;
    d.GL_Ac = account;
    d.CC_id = "CC1";
    d.Debit = debit;
    d.Credit = 100 - debit;
    jv->Add_Trans_Line(d);
  }
  ASSERT_EQ(jv->Save_Voucher(), 0);
  const std::string number = Trim_Text(jv->TRANS_NO->AsText());
  ASSERT_GT(number.size(), 1u);
  const std::string shortened = number.substr(number.find_first_not_of('0'));
  ASSERT_NE(shortened, number);

  TJVR_FORM* f = Open_JV_Form("01");
  f->show();
  Pump();
  for (const auto key : {vk::kTab, vk::kReturn}) {
    f->focus_control(f->Ctrl("TRANS_NO")->Edit_Ctrl(), true);
    Type(*f, shortened);
    Key(*f, key);
    ASSERT_EQ(f->RecExist(), LOGIC_TRUE) << Last_Shown();
    EXPECT_EQ(Trim_Text(f->Ctrl("TRANS_NO")->AsText()), number);
    EXPECT_EQ(Trim_Text(f->Col("AC_COL")->Get_AsText(2)), "2-01-001-0001");
    f->Clear_Form();
    Pump();
  }
}

// Every column of a line, the "Documents" button last, is shown whole inside the grid in both
// languages: its header is not cut off by the grid's edge or its scroll bar.
TEST_P(JV_Grid_Test, EveryColumnOfALineIsShownWholeInTheGrid) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    TJVR_FORM* f = Open_JV_Form("01", language);
    f->show();
    Pump();
    O_Grid& g = f->Grid();
    ASSERT_FALSE(f->Col("DOC_BTN_COL")->Hidden());
    for (int i = 0; i < g.columncount(); ++i) {
      const O_Column* c = g.get_column(i);
      if (c->Hidden()) continue;
      const std::string where = c->name() + (language == T_Language::ARABIC ? " (Arabic)" : "");
      EXPECT_GE(c->Width, c->Col_Width()) << where;
      EXPECT_GE(c->Left, 0) << where;
      EXPECT_LE(c->Left + c->Width, g.client_width()) << where;
    }
    Save_Png(*f, language == T_Language::ARABIC ? "columns_ar" : "columns_en");
    delete f;
    Pump();
  }
}

// A short account code typed in the grid becomes the full code, as the account form makes it.
TEST_P(JV_Grid_Test, AShortAccountCodeIsExpandedToTheFullCode) {
  Add_Account("1-02-000-0000", "0");
  TJVR_FORM* f = Open_At_Account_Cell("01");
  Type(*f, "1-02");
  Key(*f, vk::kTab);
  EXPECT_EQ(Cell(*f), "ID_COL:1") << Last_Shown();
  EXPECT_EQ(Trim_Text(f->Col("AC_COL")->Get_AsText(1)), "1-02-000-0000");
  EXPECT_EQ(f->Ctrl("AC_NAME")->AsText(), "Account 1-02-000-0000");
}

// Alt+L switches the form to Arabic while a cell is being edited: the editor moves with its cell and
// shows the whole amount, and the grid draws its text cells (the line's description typed in
// English) in Arabic as well.
TEST_P(JV_Grid_Test, AfterALanguageSwitchTheEditorFollowsItsCellAndTextCellsAreDrawn) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  O_Grid& g = f->Grid();
  Type(*f, "1-01-001-0001");
  Key(*f, vk::kTab);
  Key(*f, vk::kTab);
  Type(*f, "1234.5");
  Key(*f, vk::kReturn);
  Type(*f, "CC1");
  Key(*f, vk::kTab);
  Key(*f, vk::kTab);
  ASSERT_EQ(Cell(*f), "DESCRIPTION:1");
  Type(*f, "Cash to bank");
  Click_Cell(*f, "DEBIT_COL", 1);
  ASSERT_EQ(Cell(*f), "DEBIT_COL:1");
  Key(*f, 'L', platform::ShiftState(platform::Shift::ssAlt));
  ASSERT_EQ(f->Language(), T_Language::ARABIC);
  Save_Png(*f, "arabic_editing");
  ASSERT_EQ(Cell(*f), "DEBIT_COL:1");
  O_Column* debit = f->Col("DEBIT_COL");
  platform::WinControl* editor = debit->Edit_Control()->Control();
  EXPECT_EQ(editor->left(), debit->Left);
  EXPECT_EQ(editor->width(), debit->Width);
  EXPECT_EQ(editor->top(), g.Get_data_Cell_Top(*debit, 1));
  EXPECT_THAT(Editor_Text(*f), ::testing::HasSubstr("1234.50"));
  // The description shows what was typed in English, and is drawn.
  O_Column* descr = f->Col("DESCRIPTION");
  EXPECT_EQ(descr->Get_AsText(1), "Cash to bank");
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(g, shot));
  const int top = g.Get_data_Cell_Top(*descr, 1) + g.client_origin().y;
  const int left = descr->Left + g.client_origin().x;
  int ink = 0;
  for (int y = top + 3; y < top + g.Geometry().Row_Height - 3; ++y)
    for (int x = left + 3; x < left + descr->Width - 3; ++x) {
      const platform::Color c = shot.pixel(x, y);
      if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 300) ++ink;
    }
  EXPECT_GT(ink, 20) << "the description cell is blank";
}

// The voucher grid carries its toolbar as the program opens the form: "Add Col" opens the choice of
// the fields of the line's codes' records over this grid; a field picked there gives the next voucher
// form an "Additional Data" button that shows the current line's values.
TEST_P(JV_Grid_Test, TheGridsToolbarOffersAddColAndThenAdditionalData) {
  // The account's name offered for grids (grid alias "NO").
  O_Flds field;
  for (auto [name, value] : {std::pair{"DICT_ID", "ACC"}, {"CTRL_NAME", "C_LNAME"}, {"GRID_ALIAS", "NO"},
                             {"AFLD_NAME", "LNAME"}, {"LFLD_NAME", "LNAME"}, {"ANAME", "الاسم"},
                             {"LNAME", "Name"}, {"DATA_TYPE", "C"}, {"CTRL_MODE", "E"}})
    field.Add_Text_Fld(name, value);
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_DICT_TABLE_FIELDS_TBL", field), 0);
  Clear_Dict_Start_Lists();
  const auto click = [](O_Grid& g, std::string_view id) {
    ASSERT_NE(g.Grid_Bar(), nullptr) << "the voucher grid has no toolbar";
    O_Grid_Bar_Btn* b = g.Grid_Bar()->Button(id);
    ASSERT_NE(b, nullptr) << id;
    ASSERT_TRUE(b->O_custom_btn::Visible()) << id;
    ASSERT_TRUE(b->Inner() != nullptr && b->Inner()->visible()) << id;
    platform::simulate_click(*b->Inner());
    Pump();
  };
  TJVR_FORM* f = Open_JV_Form("01");
  f->show();
  Pump();
  Save_Png(*f, "toolbar_en");
  int opened = 0;
  host.on_form(TO_Add_Col_Dict_Form::Form_Id, [&](platform::Form& form) {
    auto& add = dynamic_cast<TO_Add_Col_Dict_Form&>(form);
    ++opened;
    form.show();
    EXPECT_EQ(add.Master_Grid, &f->Grid());
    // The first source whose dictionary offers fields: the account column.
    for (int i = 0; i < add.Col_List().Items_Count() && add.Obj_List().Items_Count() == 0; ++i) {
      add.Col_List().Selected_Item(i);
      add.Col_List_Change();
    }
    EXPECT_GT(add.Obj_List().Items_Count(), 0) << "no field of the account is offered";
    if (add.Obj_List().Items_Count() == 0) return form.modal_result();
    const int h = add.Obj_List().ListBox()->item_height();
    platform::simulate_click(*add.Obj_List().ListBox(), 20, h / 2);
    platform::simulate_click(*add.Sel_Btn());
    platform::simulate_click(*add.Process_Button());
    EXPECT_EQ(add.Processed, LOGIC_TRUE);
    return form.modal_result();
  });
  click(f->Grid(), SYS_BTN_ADD_CTRLS);
  EXPECT_EQ(opened, 1);
  if (O_Grid_Bar_Btn* extra = f->Grid().Grid_Bar()->Button(SYS_BTN_EXTRA_DATA)) {
    EXPECT_FALSE(extra->O_custom_btn::Visible()) << "nothing to show before a field is chosen";
  }
  delete f;
  Pump();

  f = Open_At_Account_Cell("01");
  Type(*f, "1-01-001-0001");
  Key(*f, vk::kTab);
  int shown_data = 0;
  host.on_form(TO_Extra_Grid_Data::Form_Id, [&](platform::Form& form) {
    ++shown_data;
    auto& data = dynamic_cast<TO_Extra_Grid_Data&>(form);
    EXPECT_EQ(data.Current_Row, 1);
    EXPECT_EQ(data.Ctrl_Count(), 1);
    return platform::mrOk;
  });
  click(f->Grid(), SYS_BTN_EXTRA_DATA);
  EXPECT_EQ(shown_data, 1);
  EXPECT_TRUE(host.unexpected.empty());
}

// Every button of the voucher grid's toolbar shows what it does, in both languages: a picture or a
// symbol drawn on it, and its hint in the form's language (the buttons were blank, their pictures
// missing from the program). The rendered bar is read back: each shown button has ink on it.
TEST_P(JV_Grid_Test, EveryButtonOfTheGridsToolbarShowsWhatItDoesInBothLanguages) {
  struct T_Hints {
    const char* Id;
    const char* Arabic;
    const char* Latin;
  };
  const T_Hints hints[] = {{"SYS_BTN_CLEAR_FORM", "مسح بيانات الجدول", "Clear Grid"},
                           {"SYS_BTN_DEL_GRID_ROW", "مسح سطر", "Del. Row"},
                           {"SYS_BTN_FIRST", "صفحة لأعلى", "PageUp"},
                           {"SYS_BTN_PREV", "سطر لأعلى", "Up Line"},
                           {"SYS_BTN_NEXT", "سطر لأسفل", "Down Line"},
                           {"SYS_BTN_LAST", "صفحة لأسفل", "PageDown"},
                           {"SYS_BTN_ADD_CTRLS", "إضافة حقول", "Add Col"},
                           {"SYS_BTN_EXTRA_DATA", "البيانات الإضافية", "Additional Data"},
                           {"SYS_BTN_SEARCH", "بحث", "Search"}};
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    SCOPED_TRACE(language == T_Language::ARABIC ? "Arabic" : "English");
    TJVR_FORM* f = Open_JV_Form("01", language);
    ASSERT_NE(f, nullptr);
    f->show();
    Pump();
    O_Grid_General_ToolBar* bar = f->Grid().Grid_Bar();
    ASSERT_NE(bar, nullptr);
    // The hidden ones too, as the form shows them once it offers them.
    for (const T_Hints& h : hints)
      if (O_Grid_Bar_Btn* b = bar->Button(h.Id)) b->Visible(true);
    bar->Arrange_Buttons();
    Pump();
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*bar, shot));
    shot.save_to_file(testing_grids::output_folder() + "/jv_grid_toolbar_" +
                      (language == T_Language::ARABIC ? "ar" : "en") + "_" + (maria() ? "maria" : "sqlite") + ".png");
    int buttons = 0;
    for (const T_Hints& h : hints) {
      SCOPED_TRACE(h.Id);
      O_Grid_Bar_Btn* b = bar->Button(h.Id);
      ASSERT_NE(b, nullptr);
      ASSERT_NE(b->Inner(), nullptr);
      ++buttons;
      EXPECT_TRUE(!b->Inner()->text().empty() || !b->O_custom_btn::Glyph().empty()) << "neither picture nor caption";
      EXPECT_EQ(Trim_Text(b->Inner()->hint()), language == T_Language::ARABIC ? h.Arabic : h.Latin);
      // Dark pixels inside the button, away from its edges.
      const platform::Rect r = b->bounds_rect();
      int ink = 0;
      for (int y = r.top + 4; y < r.bottom - 4; ++y)
        for (int x = r.left + 4; x < r.right - 4; ++x) {
          const platform::Color c = shot.pixel(x, y);
          if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 300) ++ink;
        }
      EXPECT_GT(ink, 6) << "the button is blank on the bar";
    }
    EXPECT_EQ(buttons, 9);
    delete f;
    Pump();
  }
}

// One click on a line's "Documents" cell opens the line's document form, with the focus in its first
// box; the form, reused from line to line, shows each line's own document: a line without one shows
// no document name left from the line before.
TEST_P(JV_Grid_Test, OneClickOnALinesDocumentsOpensThatLinesDocument) {
  ASSERT_EQ(Add("DOC_TBL", {{"DOC_TYPE", "INV"}, {"ASHORT", "فاتورة"}, {"LSHORT", "Invoice"}}), 0);
  TJVR_FORM* f = Open_At_Account_Cell("01");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 120, 0), LOGIC_TRUE);
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 120), LOGIC_TRUE);
  Pump();
  TGL_JVR_DOCUMENT* doc = f->Document_Form();
  const auto open_documents_of = [&](int row) {
    Click_Cell(*f, "DOC_BTN_COL", row);
    Pump();
    EXPECT_TRUE(doc->visible()) << "one click on line " << row;
    EXPECT_EQ(doc->active_control(), doc->Ctrl("DOC_TYPE_CTRL")->Edit_Ctrl()) << "line " << row;
  };
  open_documents_of(1);
  platform::simulate_typing(*doc, "INV");
  platform::simulate_key(*doc, vk::kTab);
  Pump();
  EXPECT_EQ(doc->Ctrl("DOC_NAME")->AsText(), "Invoice") << Last_Shown();
  doc->Ctrl("DOC_NO_CTRL")->Edit_Ctrl()->set_focus();
  platform::simulate_typing(*doc, "A-1");
  ASSERT_NE(doc->Panel(), nullptr);
  ASSERT_NE(doc->Panel()->Button("SYS_BTN_PROCESS"), nullptr);
  platform::simulate_click(*doc->Panel()->Button("SYS_BTN_PROCESS"));
  Pump();
  EXPECT_FALSE(doc->visible());
  EXPECT_EQ(f->Col("DOC_NO_COL")->Get_AsText(1), "A-1");

  // The second line has no document: nothing of the first line's shows.
  open_documents_of(2);
  for (const char* id : {"DOC_TYPE_CTRL", "DOC_NAME", "DOC_NO_CTRL"}) EXPECT_EQ(doc->Ctrl(id)->AsText(), "") << id;
  platform::Bitmap png;
  ASSERT_TRUE(platform::render_control(*doc, png));
  png.save_to_file(testing_grids::output_folder() + "/jv_document_" + (maria() ? "maria" : "sqlite") + ".png");
  // Back on the first line, its document is shown again, with its type's name.
  open_documents_of(1);
  EXPECT_EQ(doc->Ctrl("DOC_TYPE_CTRL")->AsText(), "INV");
  EXPECT_EQ(doc->Ctrl("DOC_NAME")->AsText(), "Invoice");
  EXPECT_EQ(doc->Ctrl("DOC_NO_CTRL")->AsText(), "A-1");
  doc->hide();
  delete f;
  Pump();
}

// The voucher form of a type opened from its menu item, closed, and opened again in the same session:
// every opening carries the type's name ("TJVR_01"), so the grid's import reads the one definition
// written for the form (the second opening was named "JVR_FORM" and looked for another file).
// Clicked again while open, the item brings that form forward rather than a second, unnamed one.
TEST_P(JV_Grid_Test, EveryOpeningFromTheMenuIsNamedAfterItsTypeAndImportsWithItsDefinition) {
  Register_GL_Forms();
  O_Active_Main_Menu main;
  Start_GL_Menu(main);
  O_Active_Menu_Item* item = Add_Menu_Item(main, "JVR_01", "JVR_FORM", "JVR_TYPE;01");
  ASSERT_NE(item, nullptr);
  const auto open_forms = [] {
    std::vector<TJVR_FORM*> open;
    for (platform::Form* form : platform::Application::instance().forms())
      if (auto* jv = dynamic_cast<TJVR_FORM*>(form); jv && !jv->destroying()) open.push_back(jv);
    return open;
  };
  const auto click = [&]() -> TJVR_FORM* {
    item->Do_Menu_Click();
    Pump();
    const std::vector<TJVR_FORM*> open = open_forms();
    return open.empty() ? nullptr : open.back();
  };
  TJVR_FORM* first = click();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "TJVR_01");
  const std::string definition = Get_Load_Ini_File_Name(first->Grid());
  EXPECT_EQ(std::filesystem::path(definition).filename(), "TJVR_01_JVR_GRID.ini");
  std::filesystem::create_directories(std::filesystem::path(definition).parent_path());
  std::ofstream(definition) << "AC_COL\nDEBIT_COL\nCREDIT_COL\nDESCRIPTION\n";
  const std::string file = std::filesystem::path(definition).parent_path().string() + "/two.csv";
  std::ofstream(file) << "1-01-001-0001,12.5,0,One\n2-01-001-0001,0,12.5,Two\n";
  // Closed with its toolbar's close button, as the user closes it.
  platform::simulate_click(*first->Panel()->Button("SYS_BTN_CANCEL"));
  Pump();
  ASSERT_EQ(open_forms().size(), 0u);

  TJVR_FORM* second = click();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name(), "TJVR_01");
  EXPECT_EQ(Get_Load_Ini_File_Name(second->Grid()), definition);
  // The import through the grid's menu finds the definition written for the first opening.
  second->show();
  Pump();
  Import_Through_Menu(*second, file);
  EXPECT_EQ(Trim_Text(second->Col("DESCRIPTION")->Get_LText(2)), "Two");
  EXPECT_EQ(second->Col("CREDIT_COL")->Get_AsNum(2), 12.5);

  // Clicked while the form is open: the same form, still the only one, still named after its type.
  TJVR_FORM* again = click();
  EXPECT_EQ(again, second);
  EXPECT_EQ(open_forms().size(), 1u);
  for (TJVR_FORM* f : open_forms()) {
    EXPECT_EQ(f->name(), "TJVR_01");
    EXPECT_EQ(Get_Load_Ini_File_Name(f->Grid()), definition);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, JV_Grid_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
