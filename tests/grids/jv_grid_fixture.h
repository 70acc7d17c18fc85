#pragma once

// A journal-voucher grid on a form, as the ledger's voucher form will hold it: a counter, the
// account (the row key), its name (shown, never entered), debit and credit (summed, 2 decimals) and
// a description on the second line of each row. The grid moves through the plain steps a data-bound
// grid takes (down, up, next column, previous column), which is what the navigation tests need.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/message_box.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/simulated_input.h"

namespace zyl::testing_grids {

// Records what the grid asks of its form.
class Recording_Host : public O_Grid_Host {
 public:
  void Data_Changed() override { ++data_changed; }
  T_Result Valid_Cell_Id(O_Column&, int) override { return foreign_result; }
  void Calc_Exp_Ctrl(O_Column&, int) override {}
  void Go_Next_Control_Of(O_Custom_Grid&, bool forward) override { left.push_back(forward); }
  bool Form_Is_Closing() const override { return closing; }

  int data_changed = 0;
  T_Result foreign_result = 0;
  std::vector<bool> left;  // one entry per time the grid handed the focus on: forward or not
  bool closing = false;
};

// The steps of a data-bound grid, kept to what tests drive.
class Entry_Grid : public O_Custom_Grid {
 public:
  explicit Entry_Grid(platform::Component* owner) : O_Custom_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }

  T_Logic Go_To_Location(int col, int row) override {
    if (col < 0 || !Valid_row_Location(row)) return '1';
    Set_Current_Col(col);
    Move_Current_Row(row);
    if (O_Column* c = Current_Column()) c->Set_Col_Focused();
    return '1';
  }
  T_Logic Move_Down() override {
    int row = get_editable_row(Current_Row(), 1);
    if (row < 0 && Can_Append_Row() == '1') row = Add_Empty_Row();
    if (row > 0) Go_To_Location(Current_Col(), row);
    return '1';
  }
  T_Logic Move_Up() override {
    const int row = get_editable_row(Current_Row(), -1);
    if (row > 0) Go_To_Location(Current_Col(), row);
    return '1';
  }
  T_Logic Move_Next() override {
    for (int c = Current_Col() + 1; c < columncount(); ++c)
      if (get_column(c)->Is_Tab_Stop() == '1') return Go_To_Location(c, Current_Row());
    const int first = First_Tab_Col();
    int row = get_editable_row(Current_Row(), 1);
    if (row < 0 && Can_Append_Row() == '1') row = Add_Empty_Row();
    if (row > 0) Go_To_Location(first, row);
    return '1';
  }
  T_Logic Move_Prev() override {
    for (int c = Current_Col() - 1; c >= 0; --c)
      if (get_column(c)->Is_Tab_Stop() == '1') return Go_To_Location(c, Current_Row());
    const int row = get_editable_row(Current_Row(), -1);
    if (row > 0) Go_To_Location(Last_Tab_Col(), row);
    return '1';
  }
};

inline std::string output_folder() {
  const char* env = std::getenv("ZYL_TEST_OUTPUT");
  const std::string dir =
      env && *env ? env : (std::filesystem::temp_directory_path() / "zyl-test-output").string();
  std::filesystem::create_directories(dir);
  return dir;
}

// The voucher grid on a form; G is the grid class (the plain entry grid, or the data-bound grid).
template <class G>
struct Basic_Jv_Grid {
  explicit Basic_Jv_Grid(T_Language language = T_Language::LATIN) {
    platform::Application::instance();
    form = std::make_unique<platform::Form>(nullptr);
    form->set_name("JV_FORM");
    form->set_bounds(0, 0, 640, 480);
    before = new platform::Edit(form.get());
    before->set_name("BEFORE");
    before->set_parent(form.get());
    before->set_bounds(8, 4, 100, 21);
    before->set_tab_order(0);
    grid = new G(form.get());
    grid->set_name("LINES");
    grid->set_parent(form.get());
    grid->set_bounds(8, 30, 600, 260);
    grid->set_tab_order(1);
    after = new platform::Edit(form.get());
    after->set_name("AFTER");
    after->set_parent(form.get());
    after->set_bounds(8, 440, 100, 21);
    after->set_tab_order(2);
    grid->Host = &host;
    grid->Append = '1';
    grid->Language(language);

    counter = grid->Add_column("IS_COUNTER", T_Control_Type::IS_COUNTER_COLUMN);
    counter->Caption().Assign("م", "No.");
    account = grid->Add_column("ACC_ID", T_Control_Type::IS_EDIT);
    account->Caption().Assign("الحساب", "Account");
    account->Order(1);
    account->Col_Width(110);
    account->F_Saved2Disk = true;
    account->Fld_Name("ACC_ID");
    name = grid->Add_column("ACC_NAME", T_Control_Type::IS_TEXT_EDIT);
    name->Caption().Assign("اسم الحساب", "Account name");
    name->Order(2);
    name->Col_Width(170);
    name->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
    debit = grid->Add_column("DEBIT", T_Control_Type::IS_NUM_EDIT);
    debit->Caption().Assign("مدين", "Debit");
    debit->Order(3);
    debit->Decimals(2);
    debit->Summed('1');
    debit->Footer_Draw = '1';
    debit->Clear_Empty_Cell = '1';
    debit->F_Saved2Disk = true;
    debit->Fld_Name("DEBIT");
    credit = grid->Add_column("CREDIT", T_Control_Type::IS_NUM_EDIT);
    credit->Caption().Assign("دائن", "Credit");
    credit->Order(4);
    credit->Decimals(2);
    credit->Summed('1');
    credit->Footer_Draw = '1';
    credit->Clear_Empty_Cell = '1';
    credit->F_Saved2Disk = true;
    credit->Fld_Name("CREDIT");
    description = grid->Add_column("DESCR", T_Control_Type::IS_TEXT_EDIT);
    description->Caption().Assign("البيان", "Description");
    description->Line_No(2);
    description->Order(5);
    description->Col_Width(400);
    description->F_Saved2Disk = true;
    description->Fld_Name_Arab("A_DESCR");
    description->Fld_Name_Latin("L_DESCR");
    for (O_Column* c : {counter, account, name, debit, credit, description}) c->Language(language);

    grid->Row_Key_Col_Id = "ACC_ID";
    account->No_Duplication = '1';
    account->Clear_Row_On_Change = '0';
    // The account column shows the account's name in the column beside it.
    account->OnCellChange = [this](O_Column& col, int row) {
      const auto it = accounts.find(col.Get_AsText(row));
      name->Set_LText(row, it != accounts.end() ? it->second.second : "");
      name->Set_AText(row, it != accounts.end() ? it->second.first : "");
    };
    grid->Footer_Draw('1');
    grid->Adjust_Grid();
    grid->Height_In_Rows(6);
    grid->Init_Data();
  }

  ~Basic_Jv_Grid() {
    grid->Host = nullptr;
    Set_Message_Dialog({});
  }

  // Shows the form and puts the cursor on the cell, as a click into the grid does.
  void Enter(O_Column* col, int row) {
    form->show();
    grid->set_focus();
    grid->Go_To(col->ID(), row);
  }

  // A right click on the cell: the cursor moves there and the grid's popup menu shows (through the
  // modal host, whose script chooses the item).
  void Right_Click(O_Column* col, int row) {
    form->show();
    const platform::Rect h = grid->Header_Rect(*col);
    platform::simulate_right_click(*grid, (h.left + h.right) / 2, grid->Get_data_Cell_Top(*col, row) + 4);
  }

  // Fills a row without validating, as a retrieve does.
  void Fill(int row, const std::string& acc, long double dr, long double cr, const std::string& text) {
    while (grid->Row_Count() < row) grid->Add_Empty_Row();
    account->Set_AsText(row, acc);
    debit->Set_AsNum(row, dr);
    credit->Set_AsNum(row, cr);
    description->Set_LText(row, text);
    description->Set_AText(row, text);
  }

  // Every message box answered with the given verdict; the texts shown are kept.
  void Answer_Messages(T_Logic verdict) {
    Set_Message_Dialog(
        [this, verdict](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
          messages.push_back(text);
          return verdict;
        });
  }

  std::vector<std::string> Counter_Texts() const {
    std::vector<std::string> out;
    for (int r = 1; r <= grid->Row_Count(); ++r) out.push_back(counter->Get_LText(r));
    return out;
  }

  std::map<std::string, std::pair<std::string, std::string>> accounts{
      {"1101", {"الصندوق", "Cash"}}, {"1201", {"البنك", "Bank"}}, {"4101", {"المبيعات", "Sales"}}};
  Recording_Host host;
  std::unique_ptr<platform::Form> form;
  platform::Edit* before = nullptr;
  platform::Edit* after = nullptr;
  G* grid = nullptr;
  O_Column* counter = nullptr;
  O_Column* account = nullptr;
  O_Column* name = nullptr;
  O_Column* debit = nullptr;
  O_Column* credit = nullptr;
  O_Column* description = nullptr;
  std::vector<std::string> messages;
};

using Jv_Grid = Basic_Jv_Grid<Entry_Grid>;

}  // namespace zyl::testing_grids
