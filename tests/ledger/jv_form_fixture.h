#pragma once

// The ledger on every engine with the form engine on top: the program's application (offscreen), the
// messages shown recorded, every question answered by the scripted modal host, and a JV form opened
// for a type as its menu item opens it ("JVR_TYPE;" + type).

#include <string>
#include <vector>

#include "forms/data_form.h"
#include "grids/cell_editor.h"
#include "grids/data_grid.h"
#include "foundation/message_box.h"
#include "ledger/jv_form.h"
#include "ledger_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test_ledger {

class Ledger_Form_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::Application::instance().set_modal_host(&host);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return answer;
    });
    set_session_user_id(session_id(), "001");
    DB_On_Progress(LOGIC_FALSE);
  }
  void TearDown() override {
    auto forms = platform::Application::instance().forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete *it;
    platform::Application::instance().set_modal_host(nullptr);
    Set_Message_Dialog(nullptr);
    DB_On_Progress(LOGIC_FALSE);
    Ledger_Test::TearDown();
  }

  template <class F>
  F* Open(F* f, T_Language language = T_Language::LATIN) {
    f->session_id(session_id());
    f->Complete_Creation();
    f->set_full_permission();
    f->Language(language);
    f->Activate_Form();
    return f;
  }

  TJVR_FORM* Open_JV_Form(const std::string& type, T_Language language = T_Language::LATIN) {
    auto* f = new TJVR_FORM(&platform::Application::instance());
    f->text_buffer("JVR_TYPE;" + type);
    return Open(f, language);
  }

  // The voucher form of that type shown, with the focus in the first line's account cell.
  TJVR_FORM* Open_At_Account_Cell(const std::string& type) {
    TJVR_FORM* f = Open_JV_Form(type);
    f->show();
    platform::Application::instance().process_messages();
    O_Grid& g = f->Grid();
    g.set_focus();
    g.Go_To("AC_COL", 1);
    platform::Application::instance().process_messages();
    return f;
  }

  // A line typed into the form's grid: the account cell validated as leaving it does.
  static T_Logic Enter_Line(TJVR_FORM& f, const std::string& account, long double debit, long double credit,
                            const std::string& cc = "CC1") {
    const int row = f.New_Line();
    O_Column* ac = f.Col("AC_COL");
    ac->Set_AsText(row, account);
    const T_Logic ok = ac->force_Validate_Cell(row);
    if (ok != LOGIC_TRUE) return ok;
    f.Col("CC_COL")->Set_AsText(row, cc);
    if (debit != 0) f.Col("DEBIT_COL")->Set_AsNum(row, debit);
    if (credit != 0) f.Col("CREDIT_COL")->Set_AsNum(row, credit);
    f.Show_Difference();
    return ok;
  }

  // Types the text into the cell of the row and presses Enter, as a user does; whether the cell let
  // the user go (a refused cell keeps the focus).
  static bool Type_Cell(TJVR_FORM& f, const char* col, int row, const std::string& text) {
    O_Grid& g = f.Grid();
    f.focus_control(&g, true);
    g.Go_To(col, row);
    platform::Application::instance().process_messages();
    if (g.Current_Column() == nullptr || g.Current_Column()->ID() != col) return false;
    // What the user types replaces the value, selected as a whole first.
    O_Cell_Editor* editor = g.Current_Column()->Edit_Control();
    if (auto* edit = editor ? dynamic_cast<platform::Edit*>(editor->Key_Control()) : nullptr) edit->select_all();
    if (text.empty()) platform::simulate_key(g, platform::vk::kDelete);
    platform::simulate_typing(g, text);
    platform::simulate_key(g, platform::vk::kReturn);
    platform::Application::instance().process_messages();
    return !(g.Current_Column() != nullptr && g.Current_Column()->ID() == col && g.Current_Row() == row);
  }
  // A value typed into a header control and the control left (its validation runs).
  static T_Logic Type_Into(TJVR_FORM& f, std::string_view id, const std::string& text) {
    O_Control* c = f.Ctrl(id);
    c->AsText(text);
    return c->DoValidate();
  }

  std::string Last_Shown() const { return shown.empty() ? std::string() : shown.back(); }

  platform::ScriptedModalHost host;
  std::vector<std::string> shown;
  T_Logic answer = LOGIC_TRUE;
};

}  // namespace zyl::test_ledger
