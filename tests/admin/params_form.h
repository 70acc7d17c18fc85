/*
 * Builds a small parameter form for tests that save and load parameter rows. The declaration gives
 * the plain controls, and the constructor then marks which of them are stored and under which
 * names, and adds a memo by hand. A test reaches the controls through Ctrl and the memo through
 * notes, and reads from server_validated how often the server name was validated.
 */
#pragma once

// A parameter form of the tests: a server name, the mail password, a two-language title, a memo, and a
// control that is shown only.

#include <string>
#include <string_view>

#include "controls/memo.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/process_form.h"
#include "forms/toolbars.h"

namespace zyl::test {

const T_Form_Decl& Params_Decl() {
  static const T_Form_Decl decl{.Id = "ZT_PARAMS_FORM",
                                .ACaption = "محددات تجربة",
                                .LCaption = "Test parameters",
                                .Width = 600,
                                .Ctrls = {
                                    {.Id = "S_SMTP_SERVER_NAME", .ACaption = "الخادم", .LCaption = "SMTP Server"},
                                    {.Id = "S_SMTP_USER_PASSWORD", .ACaption = "كلمة السر", .LCaption = "User Password",
                                     .Col = 1},
                                    {.Id = "COMP_TITLE", .ACaption = "العنوان", .LCaption = "Title", .Row = 1},
                                    {.Id = "SHOWN_ONLY", .ACaption = "عرض", .LCaption = "Shown", .Row = 1, .Col = 1},
                                }};
  return decl;
}

class Params_Form : public O_PForm {
 public:
  Params_Form(platform::Component* owner, std::string_view sid) : O_PForm(owner) {
    form_data().session_id = std::string(sid);
    form_data().owner_module_id = "00";
    new O_PFrmProp(this);
    const T_Form_Layout layout = Build_Form_Decl(*this, Params_Decl(), O_Custom_Bar::kHeight);
    // SHOWN_ONLY is left out here on purpose: with no field name and no F_Saved2Disk it must not
    // reach the table.
    for (const char* id : {"S_SMTP_SERVER_NAME", "S_SMTP_USER_PASSWORD"}) {
      Ctrl(id)->Fld_Name(id);
      Ctrl(id)->F_Saved2Disk = true;
    }
    O_Control* title = Ctrl("COMP_TITLE");
    // With the single value off, the title holds an Arabic and a Latin text, each stored under its
    // own field name.
    title->Single_Value(LOGIC_FALSE);
    title->Fld_Name_Arab("COMP_ATITLE");
    title->Fld_Name_Latin("COMP_LTITLE");
    title->F_Saved2Disk = true;
    notes = new O_MEMO(this);
    notes->set_name("NOTES");
    notes->set_parent(this);
    // The memo is not in the declaration, so it is placed just below the height the layout worked
    // out.
    notes->set_bounds(8, layout.Client_Height, 400, 60);
    notes->Fld_Name("S_NOTES_TEXT");
    notes->F_Saved2Disk = true;
    Add_Form_Control(notes);
    Ctrl("S_SMTP_SERVER_NAME")->OnValidate = [this](O_Control&, T_Logic&) { ++server_validated; };
  }
  O_Control* Ctrl(std::string_view id) { return dynamic_cast<O_Control*>(Get_Control(id)); }
  O_MEMO* notes;
  int server_validated = 0;
};


}  // namespace zyl::test
