#pragma once

// The base of the ledger's definition forms (accounts, cost centres, activities, analytical numbers,
// currencies, document types, JV types): a data-entry definition form over the code's master table
// that saves and deletes through the code's business class, so that what the user types meets the
// same rules as every process that writes master data. The form adds the entry (which controls are
// open, what a code brings with it), the keys and the messages; the class keeps the rules.
//
// Saving: the class is loaded by the key when the code exists (columns the form does not show keep
// their values), takes every saved control of the form by field name and saves; a refusal is the
// class's own code (a GL message or a catalogue code), shown by the form in its language, and the
// form keeps what the user entered. The class writes the audit row of its save and delete, so the
// form writes none of its own. Deleting: the class's delete (a code in use is refused with -1120).
//
// A new code typed over the entry of another new code (one whose save was refused among them) starts
// from a cleared form with the new record's proposals: nothing entered for the other code is saved
// under the new one. The typed code completed to its full form is the same code.
//
// Controls are declared with their field name as id (a code control's dictionary in the declaration's
// Dict_Fld); every declared control with a field is saved unless the form lists it as shown only.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "forms/de_form.h"
#include "forms/form_decl.h"
#include "ledger/gl_codes.h"

namespace zyl {

class O_Control;
class O_CHECKBOX;
class O_ComboBox;
class o_button;
struct T_GL_List_Item;

class TGL_Code_Form : public O_DEForm {
 public:
  // The form on its declaration, its dictionary, master table and key control (its field the id).
  TGL_Code_Form(platform::Component* owner, const T_Form_Decl& decl, std::string_view dict_id,
                std::string_view table, std::string_view key_id,
                std::initializer_list<std::string_view> shown_only = {});

  O_Control* Ctrl(std::string_view id) const;
  O_CHECKBOX* Check(std::string_view id) const;
  O_ComboBox* Combo(std::string_view id) const;
  o_button* Button(std::string_view id) const;
  // The key control, and its id (the key field).
  O_Control* Key() const { return Ctrl(f_key_id); }
  const std::string& Key_Id() const { return f_key_id; }

  // A new object of the code's class in the form's session.
  virtual std::unique_ptr<TGL_Code_Class> New_Code_Class() const = 0;
  // The code's class holding what the form shows: the stored row when the code exists, then every
  // saved control's value (its property found by field name).
  std::unique_ptr<TGL_Code_Class> Form_Class() const;

  T_Result Activate_Form() override;
  T_Result Valid_Form_Id(O_Control& key, std::string_view filter) override;
  void Clear_Form() override;
  T_Result Save_Form2Disk() override;
  // The class deletes the code; its access list and its pictures and files go with it.
  T_Result Del_Master_Rec() override;
  // After the class saved the code: the sub-forms' fields written into the code's row, and the
  // form's lists saved with the record.
  T_Result Save_Form_Additions();
  std::string Form_Name() const override { return f_form_name; }

 protected:
  // A control's entry state: editable (its declared mode) or shown only.
  static void Set_Enabled(O_Control* c, bool on);
  // Fills a combo with a display list (Arabic and Latin texts, the stored value); keeps the value.
  static void Fill_Combo(O_ComboBox* combo, const std::vector<T_GL_List_Item>& items);
  // The typed code in its format's full form ("1-01" as "1-01-000-0000"); when that changes the
  // text, the record of the full code is looked up again. The look-up's code.
  T_Result Adjust_Key_Code();
  // The entry of a levelled code (after the engine's key look-up): the code in its full form, the
  // level rules (a missing father -1172 or a detail father GL message 37 shown and refused: nil),
  // the level shown, the detail flag fixed where the level fixes it, else open unless the code is
  // used. The code's class as the rules left it.
  std::unique_ptr<TGL_Code_Class> Enter_Code();
  // "1" when the code on the form exists and has transactions.
  bool Code_Used() const;
  // The code in its format's full form (itself in a one-level format).
  std::string Full_Code(const std::string& typed) const;
  // Shows a refusal in the form's language (nothing for 0) and answers whether it was 0.
  bool Accept(T_Result code);
  // The session's consolidation (holding) company, trimmed; empty when the running company has none.
  // The session's own value (set at log-in and by the configuration's save), the one the
  // consolidation runs by: the forms open and check the consolidated codes by the same company.
  std::string Holding_Comp_Id() const;
  // A code of the consolidation (holding) company typed into `c`: put in that company's stored form
  // of the dictionary `dict_id` and looked up in its `table` by `key_field`; with `detail_only` a
  // summary code (DETAILED not "1") does not do. An unknown code is refused naming it and the
  // holding company. The row's name in the form's language goes to the control `name_id` when one
  // is given (cleared when the code is empty or refused). "true" accepts. `quiet` shows no refusal
  // (a stored code being shown).
  bool Valid_Holding_Code(O_Control& c, std::string_view dict_id, std::string_view table,
                          std::string_view key_field, bool detail_only, std::string_view name_id = {},
                          bool quiet = false);

  // The code on the form has transactions (known since its entry).
  bool f_used = false;

 private:
  std::string f_key_id;
  std::string f_form_name;
  // The code of the new record the form holds the entry of; empty for none (a stored record, a clear).
  std::string f_new_code;
};

}  // namespace zyl
