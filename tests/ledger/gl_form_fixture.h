#pragma once

// The ledger's definition forms on the test ledger (every engine): the forms are made by id through
// the GL module's registration, as a menu item makes them, started and shown offscreen; the user's
// keys, clicks and typing go through the platform layer, every message shown is kept and answered.

#include <string>
#include <string_view>
#include <vector>

#include "controls/basic_controls.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/pre_form.h"
#include "forms/toolbars.h"
#include "grids/cell_editor.h"
#include "grids/data_grid.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "ledger/gl_code_form.h"
#include "ledger/gl_forms.h"
#include "ledger_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test_ledger {

class GL_Form_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped()) return;
    platform::Application::instance().set_modal_host(&host);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
    Register_Data_Ctrl_Makers();
    Register_GL_Forms();
    set_session_user_id(session_id(), "001");
  }
  void TearDown() override {
    auto forms = platform::Application::instance().forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete *it;
    platform::Application::instance().set_modal_host(nullptr);
    Set_Message_Dialog(nullptr);
    Ledger_Test::TearDown();
  }

  // The form of that id (either kind), started and shown in the language given (Latin unless said).
  template <class F>
  F* Open(std::string_view form_id, T_Language language = T_Language::LATIN) {
    auto* f = dynamic_cast<F*>(Create_Form_By_Id(form_id));
    EXPECT_NE(f, nullptr) << form_id;
    if (!f) return nullptr;
    f->session_id(session_id());
    f->set_full_permission();
    f->Language(language);
    // Started before it is shown, as a menu item opens it: the start adds the record-state footer
    // and grows the form for it, which a window already on screen does not follow at once.
    f->Start_Form(f);
    f->show();
    return f;
  }

  // Types a value into a control as the user does: focus, the text, Tab to leave it.
  template <class F>
  static void Type(F* f, std::string_view id, const std::string& text) {
    O_Control* c = f->Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    ASSERT_TRUE(c->Edit_Ctrl() != nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    // What the field holds is selected, so the typing replaces it.
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    if (text.empty())
      platform::simulate_key(*f, platform::vk::kDelete);
    else
      platform::simulate_typing(*f, text);
    platform::simulate_key(*f, platform::vk::kTab);
  }
  // Clicks a check box.
  template <class F>
  static void Tick(F* f, std::string_view id) {
    auto* c = dynamic_cast<O_CHECKBOX*>(f->Ctrl(id));
    ASSERT_NE(c, nullptr) << id;
    // On the box itself, at the reading edge (the forms are shown in Latin).
    platform::simulate_click(*c->Check(), 8, c->Check()->height() / 2);
  }
  // Chooses the combo's item of that stored value.
  static void Choose(TGL_Code_Form* f, std::string_view id, std::string_view value) {
    O_ComboBox* c = f->Combo(id);
    ASSERT_NE(c, nullptr) << id;
    for (int i = 0; i < c->Items_Count(); ++i)
      if (Trim_Text(c->get_buffer_atext(i)) == value) {
        c->Selected_Item(i);
        return;
      }
    FAIL() << "no item " << value << " in " << id;
  }
  template <class F>
  static bool Editable(F* f, std::string_view id) { return f->Ctrl(id)->Is_Editable() == LOGIC_TRUE; }
  template <class F>
  static std::string Value(F* f, std::string_view id) { return Trim_Text(f->Ctrl(id)->AsText()); }
  // F2: the data-entry form's save (add or modify).
  static void Save(TGL_Code_Form* f) { platform::simulate_key(*f, platform::vk::f(2)); }

  std::string Column(std::string_view table, std::string_view key, const std::string& code, std::string_view column) {
    auto rows = Rows({"Select A." + std::string(column) + " As V From &" + std::string(table) + " A",
                      "Where A." + std::string(key) + " = \"" + code + "\""});
    return rows->Rows_Count() > 0 ? Trim_Text(rows->Get_Cell_AsText("V", 0)) : std::string("<none>");
  }
  // The messages shown other than the notices that a record was saved ("Data is saved ." and the
  // record, after every save of a definition form).
  std::vector<std::string> Other_Than_Saved() const {
    std::vector<std::string> other;
    for (const std::string& text : shown)
      if (text.rfind(Get_Message_LText(-2001), 0) != 0) other.push_back(text);
    return other;
  }
  // Types the text into the cell of the row of the form's grid and presses Enter, as a user does;
  // whether the cell let the user go (a refused cell keeps the focus).
  static bool Type_Cell(platform::Form& f, O_Grid& g, const char* col, int row, const std::string& text) {
    f.focus_control(&g, true);
    g.Go_To(col, row);
    platform::Application::instance().process_messages();
    if (g.Current_Column() == nullptr || g.Current_Column()->ID() != col) return false;
    O_Cell_Editor* editor = g.Current_Column()->Edit_Control();
    if (auto* edit = editor ? dynamic_cast<platform::Edit*>(editor->Key_Control()) : nullptr) edit->select_all();
    platform::simulate_typing(g, text);
    platform::simulate_key(g, platform::vk::kReturn);
    platform::Application::instance().process_messages();
    return !(g.Current_Column() != nullptr && g.Current_Column()->ID() == col && g.Current_Row() == row);
  }

  // The last message shown contains the text of that code.
  bool Last_Shown(T_Result code) {
    return !shown.empty() && shown.back().find(Get_Message_LText(code)) != std::string::npos;
  }
  void Png(platform::WinControl& f, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(f, png));
    png.save_to_file(std::string(std::getenv("ZYL_TEST_OUTPUT") ? std::getenv("ZYL_TEST_OUTPUT") : "/tmp") + "/" +
                     name + ".png");
  }

  // The captions of a form's captioned controls that do not fit their caption width (what a user sees
  // cut), in the form's current language.
  static std::vector<std::string> Clipped_Captions(platform::Component& form) {
    std::vector<std::string> clipped;
    for (int i = 0; i < form.component_count(); ++i) {
      platform::Component* c = form.component(i);
      if (auto* captioned = dynamic_cast<O_Basic_caption_Control*>(c)) {
        platform::Label* label = captioned->Caption_Label();
        if (label == nullptr || !label->visible() || label->text().empty() || captioned->Caption_Width() <= 0) continue;
        platform::Bitmap measure(1, 1);
        measure.canvas().font().assign(label->font());
        if (measure.canvas().text_extent(label->text()).width > captioned->Caption_Width())
          clipped.push_back(label->text() + " (" + std::to_string(measure.canvas().text_extent(label->text()).width) + " > " + std::to_string(captioned->Caption_Width()) + ")");
      }
      if (c != nullptr && c->component_count() > 0) {
        const std::vector<std::string> inner = Clipped_Captions(*c);
        clipped.insert(clipped.end(), inner.begin(), inner.end());
      }
    }
    return clipped;
  }

  platform::ScriptedModalHost host;
  std::vector<std::string> shown;
};

}  // namespace zyl::test_ledger
