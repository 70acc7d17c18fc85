// The user's road through a definition form's grid view: with the form's column file in place the
// toolbar shows the grid-view button; the user clicks it and types five documents as rows, moving
// down a row after each. Each row is saved through the form when the cursor leaves it, the number the
// save gives showing in the key column (last, and not typed into). The fourth row's save is refused
// once: the cursor stays on it with the form's message, and the three rows saved before it stay
// stored; the user moves on again and the rest are saved.

#include <fstream>
#include <iterator>
#include <sstream>
#include <algorithm>

#include "data_form_fixture.h"
#include "controls/pre_edit.h"
#include "controls/pictures.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_lists.h"
#include "dictionary/approvals.h"
#include "forms/de_grid_view.h"
#include "forms/record_images.h"
#include "foundation/sys_params.h"
#include "tests/controls/test_output.h"
#include "forms/search_form.h"
#include "foundation/file_names.h"
#include "foundation/messages.h"
#include "grids/cell_editor.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/custom_grid.h"
#include "grids/grid_load_columns_form.h"
#include "controls/list_box.h"
#include "controls/panel_order_list.h"
#include "platform/ui/lists.h"
#include "grids/search_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

void Click_Cell(O_Custom_Grid& grid, const char* col_id, int row) {
  O_Column* col = grid.get_column_by_id(col_id);
  const platform::Rect h = grid.Header_Rect(*col);
  platform::simulate_click(grid, (h.left + h.right) / 2, grid.Get_data_Cell_Top(*col, row) + 4);
}
void Type_Cell(O_Custom_Grid& grid, const char* col_id, int row, const std::string& text) {
  Click_Cell(grid, col_id, row);
  platform::simulate_typing(grid, text);
  platform::simulate_key(grid, platform::vk::kReturn);
}

// The form's grid view over its name and a key the user types (as an account's code), so the key
// column comes first and is typed into. The key's numbering and the column file go back at the end.
class Typed_Key_View {
 public:
  explicit Typed_Key_View(Doc_Form& form)
      : f_dict(*form.Key_Control()->Dictionary()), f_auto(f_dict.Auto_Type), f_ini(form.Get_DE_Grid_Ini_File_Name()) {
    f_dict.Auto_Type = T_Auto_Number_Type::atNoAuto;
    std::filesystem::create_directories(f_ini.parent_path());
    std::ofstream(f_ini) << "ANAME\nDOC_NO\n";
    form.Set_DE_Grid_Btn();
    form.show();
  }
  ~Typed_Key_View() {
    f_dict.Auto_Type = f_auto;
    std::filesystem::remove(f_ini);
  }
  Typed_Key_View(const Typed_Key_View&) = delete;
  Typed_Key_View& operator=(const Typed_Key_View&) = delete;

 private:
  O_Dict& f_dict;
  T_Auto_Number_Type f_auto;
  std::filesystem::path f_ini;
};

class DE_Grid_View_Test : public Data_Form_Test {
 protected:
  std::vector<std::string> Stored_Names() {
    std::vector<std::string> names;
    O_Query q;
    if (Select_Rows(session_id(), kHdr, "", q, false, false, "DOC_NO", "A.*", {}) != 0) return names;
    for (; q.not_eof(); q.Next()) names.push_back(q.AsText("DOC_NO") + ":" + q.AsText("ANAME"));
    return names;
  }
  // Two stored records, 000001 "Rent" and 000002 "Water".
  void Store_Rent_And_Water() {
    for (const char* name : {"Rent", "Water"}) {
      O_Flds row;
      row.Add_Text_Fld("DOC_NO", std::string(name) == "Rent" ? "000001" : "000002");
      row.Add_Text_Fld("ANAME", name);
      ASSERT_EQ(Add_Rec(session_id(), "GL", kHdr, row), 0);
    }
  }
};

TEST_P(DE_Grid_View_Test, RowsAreSavedOneByOneAndAFailingRowKeepsTheOthers) {
  // A master-data form: its records have no lines.
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  const std::filesystem::path ini = f->Get_DE_Grid_Ini_File_Name();
  // Without the column file: the message names it and no view opens.
  std::filesystem::remove(ini);
  shown.clear();
  EXPECT_EQ(Show_DE_Grid(*f), -1064);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "DATABASE IS NOT FOUND " + ini.string());
  EXPECT_TRUE(host.modal_forms.empty());
  std::filesystem::create_directories(ini.parent_path());
  // The key first in the file, a name twice, a control that does not exist.
  std::ofstream(ini) << "doc_no\n aname \nNO_SUCH_CTRL\nANAME\nREF_ACC\n";
  f->Set_DE_Grid_Btn();
  f->show();
  O_Bar_Btn* button = f->Panel()->Button("SYS_BTN_DE_GRID");
  ASSERT_TRUE(button->visible());

  int refusals = 1;
  f->F_ASv_Ev = [&](platform::Component*, T_Logic& ok) {
    if (f->Ctrl("ANAME")->AsText() == "Doc 4" && refusals > 0) {
      --refusals;
      ok = LOGIC_FALSE;
    }
  };
  std::vector<std::string> columns, after_failure;
  int row_after_failure = 0;
  std::string form_after_failure;
  platform::Color painted_refused = 0, painted_saved = 0;
  bool key_editable = true;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    for (int i = 0; i < grid.columncount(); ++i) columns.push_back(grid.get_column(i)->ID());
    key_editable = view.F_Key_Col && view.F_Key_Col->Is_Editable() == LOGIC_TRUE;
    // Enter after the last typed cell leaves the row (the key column is not stood on).
    shown.clear();
    for (int row = 1; row <= 5; ++row) {
      Type_Cell(grid, "ANAME", row, "Doc " + std::to_string(row));
      Type_Cell(grid, "REF_ACC", row, "1001");
      if (row == 4) {
        row_after_failure = grid.Current_Row();
        form_after_failure = f->Ctrl("ANAME")->AsText();
        // The refused row is painted as changed; a saved row is not.
        painted_refused = grid.get_column_by_id("ANAME")->Get_Paint_Color(4);
        painted_saved = grid.get_column_by_id("ANAME")->Get_Paint_Color(3);
        after_failure = Stored_Names();
        // Down: this time the row is saved.
        platform::simulate_key(grid, platform::vk::kDown);
      }
    }
    // A list is typed without a notice per saved row; only the refusal was said.
    for (const std::string& m : shown) {
      EXPECT_EQ(m.find("Data is saved"), std::string::npos) << m;
      EXPECT_EQ(m.find("Saved With No"), std::string::npos) << m;
    }
    EXPECT_FALSE(shown.empty()) << "the refused row's message";
    EXPECT_EQ(grid.astext("DOC_NO", 2), "000002") << "the number given shows in the row";
    EXPECT_EQ(get_session_transaction_depth(session_id()), 0) << "no transaction spans the view";
    // Rows are records: the delete key removes none.
    platform::simulate_key(grid, platform::vk::kDelete, platform::ShiftState(platform::Shift::ssCtrl));
    EXPECT_EQ(grid.astext("ANAME", 5), "Doc 5");
    view.show();
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    if (platform::render_control(view, png))
      png.save_to_file((Output_Dir() / (std::string("forms_de_grid_view_") + (maria() ? "maria" : "sqlite") + ".png")).string());
    return 2;
  });
  platform::simulate_click(*button);
  EXPECT_EQ(columns, (std::vector<std::string>{"ANAME", "REF_ACC", "DOC_NO"})) << "an automatic key last";
  EXPECT_FALSE(key_editable);
  EXPECT_EQ(row_after_failure, 4) << "the refused row keeps the cursor";
  EXPECT_EQ(form_after_failure, "Doc 4") << "and the form keeps it as typed";
  EXPECT_EQ(painted_refused, platform::clYellow);
  EXPECT_NE(painted_saved, platform::clYellow);
  EXPECT_EQ(after_failure, (std::vector<std::string>{"000001:Doc 1", "000002:Doc 2", "000003:Doc 3"}));
  EXPECT_EQ(Stored_Names(), (std::vector<std::string>{"000001:Doc 1", "000002:Doc 2", "000003:Doc 3",
                                                      "000004:Doc 4", "000005:Doc 5"}));

  std::filesystem::remove(ini);
}

// Leaving a row puts the form behind the grid back to a new record: it never keeps the record of the
// row left. The form holds a stored record when the user opens the view with a typed key first; the
// user lists the records, clicks the third row's key, goes down with the arrow keys onto the empty
// row and on (it stays there), clicks the fourth row's name, then types a stored key into the empty
// row, which loads that record into the form and the row. No row is painted as changed, and walking
// over the rows stores nothing.
TEST_P(DE_Grid_View_Test, LeavingARowLeavesTheFormANewRecordAndPaintsOnlyChangedRows) {
  const char* names[] = {"Rent", "Water", "Power", "Wages"};
  for (int i = 0; i < 4; ++i) {
    O_Flds row;
    row.Add_Text_Fld("DOC_NO", "00000" + std::to_string(i + 1));
    row.Add_Text_Fld("ANAME", names[i]);
    ASSERT_EQ(Add_Rec(session_id(), "GL", kHdr, row), 0);
  }
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  ASSERT_NE(f->Key_Control()->Dictionary(), nullptr);
  const Typed_Key_View view_files(*f);
  ASSERT_EQ(Load_Doc(f, "000002"), 0);
  ASSERT_EQ(Trim_Text(f->footer_panel_label_ltext()), "Existing Record");

  // Per step: the cursor's row, then what the form shows: key (an empty one shows its zeros), name,
  // footer; then the rows painted as changed.
  std::vector<std::string> steps;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    view.show();
    platform::Application::instance().process_messages();
    const auto step = [&] {
      std::string painted;
      for (int r = 1; r <= grid.Row_Count(); ++r)
        if (grid.get_column_by_id("ANAME")->Get_Paint_Color(r) == platform::clYellow) painted += " yellow " + std::to_string(r);
      steps.push_back(std::to_string(grid.Current_Row()) + ": " + Trim_Text(f->Ctrl("DOC_NO")->AsText()) + " " +
                      f->Ctrl("ANAME")->AsText() + " / " + Trim_Text(f->footer_panel_label_ltext()) + painted);
    };
    step();
    platform::simulate_click(*view.Load_All_Data_Btn);
    step();
    Click_Cell(grid, "DOC_NO", 3);
    step();
    for (int i = 0; i < 3; ++i) {
      platform::simulate_key(grid, platform::vk::kDown);
      step();
    }
    Click_Cell(grid, "ANAME", 4);
    step();
    Type_Cell(grid, "DOC_NO", 5, "000003");
    step();
    return platform::mrCancel;
  });
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_DE_GRID"));
  // The form never holds the record of a row left (nor reads "Existing Record" when empty), and no
  // row is painted as changed, the empty row included; a key typed loads its record into the form.
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "1: 000000  / New Record",
                       "1: 000000  / New Record",
                       "3: 000000  / New Record",
                       "4: 000000  / New Record",
                       "5: 000000  / New Record",
                       "5: 000000  / New Record",
                       "4: 000000  / New Record",
                       "5: 000003 Power / Existing Record",
                   }));
  EXPECT_EQ(Stored_Names(), (std::vector<std::string>{"000001:Rent", "000002:Water", "000003:Power", "000004:Wages"}));
  EXPECT_EQ(Trim_Text(f->footer_panel_label_ltext()), "New Record") << "the view closed, the form is cleared";
}

// The column file made from the form's own menu: "Create Grid Ini File" offers the form's saved
// controls; the two chosen (clicked in the list, moved over) are written in the order chosen, the
// grid-view button appears at once and the view opens with those columns.
TEST_P(DE_Grid_View_Test, TheFormsMenuWritesTheColumnFileAndTheViewFollowsIt) {
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  const std::filesystem::path ini = f->Get_DE_Grid_Ini_File_Name();
  std::filesystem::remove(ini);
  f->Set_DE_Grid_Btn();
  f->show();
  O_Bar_Btn* button = f->Panel()->Button("SYS_BTN_DE_GRID");
  ASSERT_FALSE(button->visible());
  ASSERT_NE(f->APopupMenu()->Get_Menu_By_Name("SEPARATOR_DE_15"), nullptr);

  auto ids = [](const O_ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Items_Count(); ++i) out.push_back(list.Get_Buffer_Item(i));
    return out;
  };
  std::vector<std::string> offered;
  bool opened = false;
  std::string chooser_caption;
  host.on_form(TO_Grid_Load_Columns_Form::Form_Id, [&](platform::Form& form) {
    opened = true;
    auto& chooser = dynamic_cast<TO_Grid_Load_Columns_Form&>(form);
    chooser.show();
    chooser_caption = chooser.caption();
    o_panel_order_list& panel = chooser.Order_List();
    offered = ids(*panel.order_list());
    EXPECT_TRUE(ids(*panel.select_list()).empty());
    for (const char* name : {"ANAME", "REF_ACC"}) {
      const auto at = std::find(offered.begin(), offered.end(), name);
      if (at == offered.end()) continue;
      platform::ListBox& inner = *panel.order_list()->ListBox();
      const int index = static_cast<int>(at - offered.begin());
      platform::simulate_click(inner, 10, inner.item_height() * index + inner.item_height() / 2);
      platform::simulate_click(*panel.Button("ONE"));
    }
    platform::Bitmap png;
    if (platform::render_control(chooser, png))
      png.save_to_file((Output_Dir() / (std::string("forms_de_grid_columns_") + (maria() ? "maria" : "sqlite") + ".png")).string());
    platform::simulate_click(*chooser.Process_Button());
    return form.modal_result();
  });
  host.choose_menu_item("CREATE_GRID_INI_FILE");
  platform::simulate_right_click(*f->Ctrl("ANAME"));
  ASSERT_TRUE(opened);
  EXPECT_EQ(chooser_caption, "Create Grid Ini File") << "the chooser says what it makes";
  EXPECT_EQ(ini.parent_path().filename(), "INI");
  for (const char* name : {"DOC_NO", "ANAME", "REF_ACC"})
    EXPECT_EQ(std::count(offered.begin(), offered.end(), name), 1) << name;
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "LINES"), 0) << "a grid is no column";
  std::ifstream in(ini, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "ANAME\r\nREF_ACC\r\n");
  EXPECT_TRUE(button->visible()) << "the button follows the new file at once";

  std::vector<std::string> columns;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    O_Custom_Grid& grid = *dynamic_cast<TO_Data_Entry_Form_Grid&>(form).DATA_ENTRY_GRID;
    for (int i = 0; i < grid.columncount(); ++i) columns.push_back(grid.get_column(i)->ID());
    return 2;
  });
  platform::simulate_click(*button);
  EXPECT_EQ(columns, (std::vector<std::string>{"ANAME", "REF_ACC", "DOC_NO"}));
  std::filesystem::remove(ini);

  // A form whose key is a voucher's number has no grid view, so no entry for its file.
  O_Dict* dict = f->Key_Control()->Dictionary();
  ASSERT_NE(dict, nullptr);
  const T_Dict_Status status = dict->Status;
  dict->Status = T_Dict_Status::dtVoucher;
  Doc_Form* voucher = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  EXPECT_EQ(voucher->APopupMenu()->Get_Menu_By_Name("CREATE_GRID_INI_FILE"), nullptr);
  dict->Status = status;
}

// A definition form with a picture control: in its grid view the control shows the picture of the
// record a row's typed key loads into the form, none once the row is left (the form a new record
// again) nor for a record without one.
class Pictured_Form : public Doc_Form {
 public:
  Pictured_Form(platform::Component* owner, std::string_view sid) : Doc_Form(owner, sid, false) {
    picture = new O_Image(this);
    picture->set_name("DOC_PICTURE");
    picture->ID("DOC_PICTURE");
    picture->set_parent(this);
    picture->set_bounds(client_width() - 110, 40, 100, 80);
  }
  O_Image* picture;
};

TEST_P(DE_Grid_View_Test, ARecordLoadedByARowsKeyShowsItsPictureOnTheForm) {
  Main_Sys_Params().Images_to_Files(LOGIC_FALSE);
  ASSERT_EQ(Prepare_Dict_Image_Table(session_id()), 0);
  auto* f = dynamic_cast<Pictured_Form*>(Open_Form(new Pictured_Form(&platform::Application::instance(), session_id())));
  ASSERT_NE(f, nullptr);
  for (const char* name : {"Pictured", "Plain"}) {
    f->Do_Clear_Form(f);
    f->Header(name, "1001");
    ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  }
  // The first record's picture, as its pictures list stores it.
  const std::filesystem::path png = std::filesystem::path(zyl::testing::Test_Output_Folder()) /
                                    ("de_grid_picture_" + std::string(maria() ? "maria" : "sqlite") + ".png");
  platform::Bitmap bitmap(60, 40);
  bitmap.canvas().brush().color = 0x3060C0;
  bitmap.canvas().fill_rect(platform::Rect{0, 0, 60, 40});
  ASSERT_TRUE(bitmap.save_to_file(png.string()));
  std::ifstream in(png, std::ios::binary);
  T_Record_Image image;
  image.Type = "PNG";
  image.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const std::string dict = f->Key_Control()->Dict_ID().empty() ? f->Dict_ID() : f->Key_Control()->Dict_ID();
  ASSERT_EQ(Write_Record_Images(session_id(), "GL", dict, "000001", {image}), 0);
  f->Do_Clear_Form(f);
  // A key the user types, so a row's key loads the stored record into the form.
  ASSERT_NE(f->Key_Control()->Dictionary(), nullptr);
  const Typed_Key_View view_files(*f);
  std::vector<int> widths;  // the picture's width at each step; 0 for none
  const auto shown_width = [&] {
    widths.push_back(f->picture->Empty_Data() == LOGIC_TRUE ? 0 : f->picture->Picture().width());
  };
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    shown_width();  // nothing listed yet
    platform::simulate_click(*view.Load_All_Data_Btn);
    shown_width();  // the rows listed, the form a new record
    Type_Cell(grid, "DOC_NO", 3, "000001");
    shown_width();  // the pictured record loaded by its key
    platform::simulate_key(grid, platform::vk::kDown);
    shown_width();  // the row left: a new record, no picture
    Type_Cell(grid, "DOC_NO", 4, "000002");
    shown_width();  // a record without a picture
    return platform::mrCancel;
  });
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_DE_GRID"));
  EXPECT_EQ(widths, (std::vector<int>{0, 0, 60, 0, 0}));
}

// The view has no close button and, on a server without window frames, no close box: Escape ends
// it once no cell edit is left to undo, and the row being typed is saved as on any close.
TEST_P(DE_Grid_View_Test, EscapeClosesTheViewAndKeepsTheRowBeingTyped) {
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  const std::filesystem::path ini = f->Get_DE_Grid_Ini_File_Name();
  std::filesystem::create_directories(ini.parent_path());
  std::ofstream(ini) << "DOC_NO\nANAME\nREF_ACC\n";
  f->Set_DE_Grid_Btn();
  f->show();
  O_Bar_Btn* button = f->Panel()->Button("SYS_BTN_DE_GRID");
  ASSERT_TRUE(button->visible());
  int after_undo = -1, after_close = -1;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    Type_Cell(grid, "ANAME", 1, "Doc 1");
    // A cell being edited: the first Escape only undoes the edit.
    Click_Cell(grid, "REF_ACC", 1);
    platform::simulate_typing(grid, "10");
    platform::simulate_key(grid, platform::vk::kEscape);
    after_undo = form.modal_result();
    platform::simulate_key(grid, platform::vk::kEscape);
    after_close = form.modal_result();
    return form.modal_result();
  });
  platform::simulate_click(*button);
  EXPECT_EQ(after_undo, platform::mrNone);
  EXPECT_EQ(after_close, platform::mrCancel);
  EXPECT_EQ(Stored_Names(), (std::vector<std::string>{"000001:Doc 1"}));
  std::filesystem::remove(ini);
}

// "Load All Data" first saves what is being typed, as leaving its row would: a stored record's name
// changed and still under the cursor (the cell not even left), then a new record typed in the empty
// row, are each stored by the click and listed by it at once, no row left painted as changed.
TEST_P(DE_Grid_View_Test, LoadAllDataSavesTheRowBeingTypedBeforeItReadsTheList) {
  Store_Rent_And_Water();
  if (HasFatalFailure()) return;
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  const Typed_Key_View view_files(*f);
  // The form's focus stays in its key box, where a new form puts it.
  f->Key_Control()->Edit_Ctrl()->set_focus();
  // Per click: the stored records, then the grid's rows (and any row painted as changed).
  std::vector<std::string> stored_after, listed_after;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    view.show();
    platform::Application::instance().process_messages();
    const auto click_load = [&] {
      platform::simulate_click(*view.Load_All_Data_Btn);
      std::string stored, listed;
      for (const std::string& n : Stored_Names()) stored += (stored.empty() ? "" : " ") + n;
      for (int r = 1; r <= grid.Row_Count(); ++r) {
        listed += (listed.empty() ? "" : " ") +
                  (grid.Empty_Row(r) == LOGIC_TRUE ? std::string("(empty)")
                                                   : Trim_Text(grid.astext("DOC_NO", r)) + ":" + Trim_Text(grid.astext("ANAME", r)));
        if (grid.get_column_by_id("ANAME")->Get_Paint_Color(r) == platform::clYellow) listed += "(yellow)";
      }
      stored_after.push_back(stored);
      listed_after.push_back(listed);
    };
    click_load();
    // The second record's name retyped (the click selects the name, typing replaces it); the cell
    // is not left before the click.
    Click_Cell(grid, "ANAME", 2);
    platform::simulate_typing(grid, "Water bill");
    click_load();
    // A new record in the empty row, its name not confirmed either.
    Type_Cell(grid, "DOC_NO", 3, "000003");
    Click_Cell(grid, "ANAME", 3);
    platform::simulate_typing(grid, "Power");
    click_load();
    return platform::mrCancel;
  });
  shown.clear();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_DE_GRID"));
  EXPECT_EQ(stored_after, (std::vector<std::string>{"000001:Rent 000002:Water", "000001:Rent 000002:Water bill",
                                                    "000001:Rent 000002:Water bill 000003:Power"}));
  EXPECT_EQ(listed_after, (std::vector<std::string>{"000001:Rent 000002:Water (empty)",
                                                    "000001:Rent 000002:Water bill (empty)",
                                                    "000001:Rent 000002:Water bill 000003:Power (empty)"}));
  EXPECT_EQ(shown, std::vector<std::string>{}) << "a list typed is saved without a notice per row";
}

// A row the form refuses is said once, whichever road saves it, and stays where the user can mend it:
// "Load All Data" keeps the grid unread with the cursor on the row; closing the view leaves the row on
// the form as typed, and the form's own save stores it once the refusal is mended.
TEST_P(DE_Grid_View_Test, ARefusedRowIsSaidOnceAndStaysWhereTheUserMendsIt) {
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  const std::filesystem::path ini = f->Get_DE_Grid_Ini_File_Name();
  std::filesystem::create_directories(ini.parent_path());
  std::ofstream(ini) << "ANAME\nREF_ACC\n";
  f->Set_DE_Grid_Btn();
  f->show();
  bool refuse = true;
  f->F_ASv_Ev = [&](platform::Component*, T_Logic& ok) {
    if (refuse) ok = LOGIC_FALSE;
  };
  const std::string refusal = Get_Message_LText(OP_VETOED);
  std::vector<std::string> said_on_load;
  int row_after_load = 0, rows_after_load = 0;
  std::string name_after_load;
  platform::Color painted = 0;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    view.show();
    platform::Application::instance().process_messages();
    Click_Cell(grid, "ANAME", 1);
    platform::simulate_typing(grid, "Doc 1");
    shown.clear();
    platform::simulate_click(*view.Load_All_Data_Btn);
    said_on_load = shown;
    row_after_load = grid.Current_Row();
    rows_after_load = grid.Row_Count();
    name_after_load = grid.astext("ANAME", 1);
    painted = grid.get_column_by_id("ANAME")->Get_Paint_Color(1);
    shown.clear();
    // Escape closes the view (a first one undoes a cell edit still open).
    for (int i = 0; i < 2 && form.modal_result() == platform::mrNone; ++i) platform::simulate_key(grid, platform::vk::kEscape);
    return form.modal_result();
  });
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_DE_GRID"));
  ASSERT_EQ(said_on_load.size(), 1u) << ::testing::PrintToString(said_on_load);
  EXPECT_NE(said_on_load[0].find(Trim_Text(refusal)), std::string::npos) << said_on_load[0];
  EXPECT_EQ(row_after_load, 1);
  EXPECT_EQ(rows_after_load, 1) << "the grid is not read over the refused row";
  EXPECT_EQ(name_after_load, "Doc 1");
  EXPECT_EQ(painted, platform::clYellow);
  // Closed with the row still refused: one message, the row on the form as typed, nothing stored.
  ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
  EXPECT_NE(shown[0].find(Trim_Text(refusal)), std::string::npos) << shown[0];
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Doc 1");
  EXPECT_EQ(Stored_Names(), std::vector<std::string>{});
  // The refusal mended, the form's own save stores it.
  refuse = false;
  shown.clear();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_SAVE"));
  EXPECT_EQ(Stored_Names(), (std::vector<std::string>{"000001:Doc 1"}));
  std::filesystem::remove(ini);
}

// A record closed by the approval levels above the user's: its row, changed in the grid, is refused
// with one message when the user leaves it and one when he closes the view (the record loaded for
// the save says nothing of its own), and the stored record keeps its name.
TEST_P(DE_Grid_View_Test, AnApprovedRecordsRowIsRefusedWithOneMessage) {
  ASSERT_EQ(Add_Table_Columns(session_id(), "S_CLOSE_USER_DICT_TBL",
                              {"OWNER_COMP_ID;C;20", "OWNER_USER_ID;C;50", "OWNER_MODULE_ID;C;20"}),
            0);
  for (auto [user, level] : {std::pair{"L1", "1"}, {"L3", "3"}}) {
    O_Flds row;
    row.Add_Text_Fld("OWNER_COMP_ID", get_session_comp_id(session_id()));
    row.Add_Text_Fld("OWNER_USER_ID", user);
    row.Add_Text_Fld("DICT_ID", "ZT_DOC");
    row.Add_Text_Fld("CLOSE_LEVEL", level);
    row.Add_Text_Fld("APPROVE_TYPE", "L");
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_CLOSE_USER_DICT_TBL", row), 0);
  }
  add_dict_close_level("ZT_DOC", 3);
  get_session_dict(session_id(), "ZT_DOC")->approve_type = t_dict_approve_type::datApprove;
  get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
  test_db::Forget_Table_Answers();
  // Written by its owner, approved to the last level by L3.
  set_session_user_id(session_id(), "SAM");
  {
    Doc_Form* owner = New_Doc_Form();
    owner->Header("Approved", "1001");
    owner->lines->Add_Line("1001", 10);
    ASSERT_EQ(owner->Do_Save(), 0);
    delete owner;
  }
  O_Flds key, level;
  key.Add_Text_Fld("DOC_NO", "000001");
  level.Add_Text_Fld("CLOSE_LEVEL", "3");
  level.Add_Text_Fld("S_APPROVED", "A");
  ASSERT_EQ(Update_Rec(session_id(), kHdr, key, level), 0);

  set_session_user_id(session_id(), "L1");
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  const Typed_Key_View view_files(*f);
  std::vector<std::string> said_on_leaving;
  int row_after_leaving = 0;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    view.show();
    platform::Application::instance().process_messages();
    platform::simulate_click(*view.Load_All_Data_Btn);
    Click_Cell(grid, "ANAME", 1);
    platform::simulate_typing(grid, "Changed");
    shown.clear();
    platform::simulate_key(grid, platform::vk::kDown);
    said_on_leaving = shown;
    row_after_leaving = grid.Current_Row();
    shown.clear();
    // Escape closes the view (a first one undoes a cell edit still open).
    for (int i = 0; i < 2 && form.modal_result() == platform::mrNone; ++i) platform::simulate_key(grid, platform::vk::kEscape);
    return form.modal_result();
  });
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_DE_GRID"));
  EXPECT_EQ(said_on_leaving.size(), 1u) << ::testing::PrintToString(said_on_leaving);
  EXPECT_EQ(row_after_leaving, 1);
  EXPECT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
  EXPECT_EQ(Stored_Names(), (std::vector<std::string>{"000001:Approved"}));
  Clear_Dict_Start_Lists();
}

// A choice control of the form (here one its definition file adds) is a choice column with the same
// items; what is chosen in the row is saved.
TEST_P(DE_Grid_View_Test, AChoiceControlIsAChoiceColumn) {
  Add_User("ADM", "A");
  set_session_user_id(session_id(), "ADM");
  const std::string folder = Path_With_Slash(get_session_path(session_id())) + "INI/";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "ZT_DOC_FORM_001.FRM")
      << "[KIND]\nCTRL_TYPE=COMBO\nLCAPTION=Kind\nSAVED=1\nFLD_NAME=KIND\nID_LIST1=S\nID_LIST2=P\n"
         "ARABIC_LIST1=بيع\nARABIC_LIST2=شراء\nLATIN_LIST1=Sale\nLATIN_LIST2=Purchase\n";
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  ASSERT_NE(f->Ctrl("KIND"), nullptr) << (shown.empty() ? "" : shown.back());
  const std::filesystem::path ini = f->Get_DE_Grid_Ini_File_Name();
  std::filesystem::create_directories(ini.parent_path());
  std::ofstream(ini) << "ANAME\nKIND\n";
  T_Control_Type kind = T_Control_Type::IS_NONE;
  T_Strings items;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    auto* col = dynamic_cast<O_Combo_Column*>(grid.get_column_by_id("KIND"));
    if (col == nullptr) return 2;
    kind = col->Ctrl_Type();
    items = col->Items_Latin();
    Type_Cell(grid, "ANAME", 1, "Doc 1");
    col->Get_Cell_Value(T_Language::ARABIC, 1).AsText("P");
    col->Get_Cell_Value(T_Language::LATIN, 1).AsText("P");
    bool ok_cell = true;
    T_Logic ok = LOGIC_TRUE;
    if (col->On_Valid) col->On_Valid(*col, 1, ok);
    ok_cell = ok == LOGIC_TRUE;
    EXPECT_TRUE(ok_cell);
    platform::simulate_key(grid, platform::vk::kDown);
    return 2;
  });
  f->Set_DE_Grid_Btn();
  f->show();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_DE_GRID"));
  EXPECT_EQ(kind, T_Control_Type::IS_COMBO_COLUMN);
  EXPECT_EQ(items, (T_Strings{"Sale", "Purchase"}));
  O_Query q;
  ASSERT_EQ(Select_Rows(session_id(), kHdr, "", q, false, false, "DOC_NO", "A.*", {}), 0);
  EXPECT_EQ(q.AsText("ANAME"), "Doc 1");
  EXPECT_EQ(Trim_Text(q.AsText("KIND")), "P");
  std::filesystem::remove(ini);
}

// A cell is entered only where its control can be typed into on the form: the account, shown but not
// typed on the form, takes nothing typed in its cell, and the name's own entry check closes its cell
// when it refuses. What reaches the stored row is what the form would have let through.
TEST_P(DE_Grid_View_Test, ACellIsEnteredOnlyWhereItsControlCanBeTyped) {
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  f->Ctrl("REF_ACC")->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  f->Ctrl("REF_ACC")->Init_Mode();
  bool name_closed = false;
  f->Ctrl("ANAME")->OnPreValidate = [&](O_Control&, T_Logic& ok) {
    if (name_closed) ok = LOGIC_FALSE;
  };
  const std::filesystem::path ini = f->Get_DE_Grid_Ini_File_Name();
  std::filesystem::create_directories(ini.parent_path());
  std::ofstream(ini) << "ANAME\nREF_ACC\n";
  std::string account_typed, name_when_closed;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    view.show();
    platform::Application::instance().process_messages();
    Type_Cell(grid, "ANAME", 1, "Doc 1");
    Type_Cell(grid, "REF_ACC", 1, "1001");
    account_typed = grid.astext("REF_ACC", 1);
    platform::simulate_key(grid, platform::vk::kDown);
    name_closed = true;
    Type_Cell(grid, "ANAME", 2, "Doc 2");
    name_when_closed = grid.astext("ANAME", 2);
    name_closed = false;
    return 2;
  });
  f->Set_DE_Grid_Btn();
  f->show();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_DE_GRID"));
  EXPECT_EQ(Trim_Text(account_typed), "") << "a control not typed on the form";
  EXPECT_EQ(Trim_Text(name_when_closed), "") << "the control's entry check refused";
  std::vector<std::string> stored;
  O_Query q;
  ASSERT_EQ(Select_Rows(session_id(), kHdr, "", q, false, false, "DOC_NO", "A.*", {}), 0);
  for (; q.not_eof(); q.Next()) stored.push_back(q.AsText("ANAME") + ":" + Trim_Text(q.AsText("REF_ACC")));
  EXPECT_EQ(stored, (std::vector<std::string>{"Doc 1:"}));
  std::filesystem::remove(ini);
}

// The view's window names the form's records and the grid, in the form's language. "Load All Data"
// lists the stored records from the first row on, one empty row after them for the next record. A
// column file kept where an earlier version wrote it (the lower-case "ini/") still serves; the menu
// offers its columns as chosen and writes the new file into "INI/", which serves from then on.
TEST_P(DE_Grid_View_Test, TheViewIsCaptionedAndLoadAllDataFillsItFromTheFirstRow) {
  Store_Rent_And_Water();
  if (HasFatalFailure()) return;
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  const std::filesystem::path old_ini =
      std::filesystem::path(Path_With_Slash(get_session_path(session_id()))) / "ini" / (f->Form_Name() + "_DE_GRID.ini");
  std::filesystem::create_directories(old_ini.parent_path());
  std::ofstream(old_ini) << "DOC_NO\nANAME\n";
  EXPECT_EQ(std::filesystem::path(f->Get_DE_Grid_Ini_File_Name()), old_ini);
  f->Set_DE_Grid_Btn();
  f->show();
  O_Bar_Btn* button = f->Panel()->Button("SYS_BTN_DE_GRID");
  ASSERT_TRUE(button->visible()) << "the file in the old folder";

  std::string latin_caption, arabic_caption;
  int rows = 0;
  std::vector<std::string> listed;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    view.show();
    platform::Application::instance().process_messages();
    latin_caption = view.caption();
    platform::simulate_click(*view.Load_All_Data_Btn);
    rows = grid.Row_Count();
    // The row left for the next record shows only the key's empty format.
    for (int r = 1; r <= rows; ++r)
      listed.push_back(r == rows && grid.Empty_Row(r) == LOGIC_TRUE
                           ? std::string("(empty)")
                           : Trim_Text(grid.astext("DOC_NO", r)) + ":" + Trim_Text(grid.astext("ANAME", r)));
    view.Language(T_Language::ARABIC);
    arabic_caption = view.caption();
    platform::Bitmap png;
    if (platform::render_control(view, png))
      png.save_to_file((Output_Dir() / (std::string("forms_de_grid_loaded_") + (maria() ? "maria" : "sqlite") + ".png")).string());
    return 2;
  });
  platform::simulate_click(*button);
  EXPECT_EQ(latin_caption, f->Title().LText() + " - Data Entry in Grid");
  EXPECT_EQ(arabic_caption, f->Title().AText() + " - إدخال البيانات في جدول");
  EXPECT_EQ(listed, (std::vector<std::string>{"000001:Rent", "000002:Water", "(empty)"}))
      << "the stored records first, then one empty row";

  // The menu: the old file's columns chosen; the new file written into "INI/" and read from there.
  std::vector<std::string> chosen;
  host.on_form(TO_Grid_Load_Columns_Form::Form_Id, [&](platform::Form& form) {
    auto& chooser = dynamic_cast<TO_Grid_Load_Columns_Form&>(form);
    chooser.show();
    O_ListBox& selected = *chooser.Order_List().select_list();
    for (int i = 0; i < selected.Items_Count(); ++i) chosen.push_back(selected.Get_Buffer_Item(i));
    platform::simulate_click(*chooser.Process_Button());
    return form.modal_result();
  });
  host.choose_menu_item("CREATE_GRID_INI_FILE");
  platform::simulate_right_click(*f->Ctrl("ANAME"));
  EXPECT_EQ(chosen, (std::vector<std::string>{"DOC_NO", "ANAME"}));
  const std::filesystem::path ini = f->Get_DE_Grid_Ini_File_Name();
  EXPECT_EQ(ini.parent_path().filename(), "INI");
  EXPECT_TRUE(std::filesystem::exists(ini));
  std::filesystem::remove(ini);
  std::filesystem::remove(old_ini);
}

INSTANTIATE_TEST_SUITE_P(Engines, DE_Grid_View_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// With the program's search services the form's account is a code edit with a search button: its
// column stores under the control's field, keeps its size and shows the button; the button and F5 in
// the cell open the accounts' search, and the account chosen lands in the cell and is saved with the
// row. The description, a plain text, has no button.
class DE_Grid_View_Search_Test : public Code_Edit_Form_Test {};

TEST_P(DE_Grid_View_Search_Test, ACodeColumnSearchesLikeItsControl) {
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  auto* ref = dynamic_cast<O_PreEDIT*>(f->Ctrl("REF_ACC"));
  ASSERT_NE(ref, nullptr);
  ASSERT_TRUE(ref->Button_Visible());
  ref->Fld_Name_Arab("REF_ACC");
  ref->Fld_Name_Latin("REF_ACC");
  const std::filesystem::path ini = f->Get_DE_Grid_Ini_File_Name();
  std::filesystem::create_directories(ini.parent_path());
  std::ofstream(ini) << "ANAME\nREF_ACC\n";
  int picks = 0;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form& form) {
    auto& s = dynamic_cast<O_Query_Search_Form&>(form);
    s.focus_control(s.Query_Grid(), true);
    // The first search takes the second account, the next the first.
    if (picks++ == 0) platform::simulate_key(s, platform::vk::kDown);
    platform::simulate_key(s, platform::vk::kReturn);
    return s.modal_result();
  });
  std::string fld_latin, after_button, after_f5;
  int size = 0;
  bool ref_button = false, name_button = true, button_shown = false;
  host.on_form("O_DATA_ENTRY_FORM_GRID", [&](platform::Form& form) {
    auto& view = dynamic_cast<TO_Data_Entry_Form_Grid&>(form);
    O_Custom_Grid& grid = *view.DATA_ENTRY_GRID;
    view.show();
    platform::Application::instance().process_messages();
    auto* acc = dynamic_cast<O_PreEdit_Column*>(grid.get_column_by_id("REF_ACC"));
    auto* name = dynamic_cast<O_PreEdit_Column*>(grid.get_column_by_id("ANAME"));
    if (acc == nullptr || name == nullptr) return 2;
    fld_latin = acc->Fld_Name_Latin();
    size = acc->SizeInChar();
    ref_button = acc->Search_Button();
    name_button = name->Search_Button();
    // Row 1: the cell's search button.
    Type_Cell(grid, "ANAME", 1, "Doc 1");
    Click_Cell(grid, "REF_ACC", 1);
    auto* box = acc->Edit_Control() ? dynamic_cast<O_PreEDIT*>(acc->Edit_Control()->Data_Control()) : nullptr;
    if (box == nullptr || box->Search_Button() == nullptr) return 2;
    button_shown = box->Search_Button()->visible();
    platform::Bitmap png;
    if (platform::render_control(view, png))
      png.save_to_file((Output_Dir() / (std::string("forms_de_grid_search_") + (maria() ? "maria" : "sqlite") + ".png")).string());
    platform::simulate_click(*box->Search_Button());
    after_button = grid.astext("REF_ACC", 1);
    // Row 2: F5 in the cell.
    platform::simulate_key(grid, platform::vk::kDown);
    Type_Cell(grid, "ANAME", 2, "Doc 2");
    Click_Cell(grid, "REF_ACC", 2);
    platform::simulate_key(grid, platform::vk::f(5));
    after_f5 = grid.astext("REF_ACC", 2);
    platform::simulate_key(grid, platform::vk::kDown);
    return 2;
  });
  f->Set_DE_Grid_Btn();
  f->show();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_DE_GRID"));
  EXPECT_EQ(fld_latin, "REF_ACC");
  EXPECT_EQ(size, ref->SizeInChar());
  EXPECT_TRUE(ref_button);
  EXPECT_FALSE(name_button);
  EXPECT_TRUE(button_shown);
  EXPECT_EQ(after_button, "1002");
  EXPECT_EQ(after_f5, "1001");
  EXPECT_EQ(picks, 2);
  std::vector<std::string> stored;
  O_Query q;
  ASSERT_EQ(Select_Rows(session_id(), kHdr, "", q, false, false, "DOC_NO", "A.*", {}), 0);
  for (; q.not_eof(); q.Next()) stored.push_back(q.AsText("ANAME") + ":" + Trim_Text(q.AsText("REF_ACC")));
  EXPECT_EQ(stored, (std::vector<std::string>{"Doc 1:1002", "Doc 2:1001"}));
  std::filesystem::remove(ini);
}

INSTANTIATE_TEST_SUITE_P(Engines, DE_Grid_View_Search_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
