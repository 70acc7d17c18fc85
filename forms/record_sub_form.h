#pragma once

// A hidden system sub-form of a definition form whose controls belong to the form's record: their
// values are written into the master row with the header (`Add_Saved_Flds`), read back with the
// record (`Fill_From_Record`) and emptied with the form (`Clear_Values`). The definition form shows it
// in a window of its own, modally, in its own language. A code typed on it is checked by the
// definition form as one typed there, and a change marks the definition form's record changed.
// The additional data and the header's distribution controls are such sub-forms.

#include <string>
#include <string_view>
#include <vector>

#include "forms/data_form.h"
#include "platform/ui/component.h"

namespace zyl {

class O_Control;
class O_CustomControl;
class O_Flds;

namespace platform {
class PushButton;
}

class O_Record_Sub_Form : public O_Form {
 public:
  O_Record_Sub_Form(platform::Component* owner, O_Form& parent, std::string_view form_id, std::string acaption,
                    std::string lcaption);
  ~O_Record_Sub_Form() override;

  O_Control* Control(std::string_view name) const;
  // The data controls in the order they were made.
  std::vector<O_Control*> Controls() const;
  int Ctrl_Count() const { return static_cast<int>(F_Controls.size()); }
  O_Form* Form_Parent() const { return F_Form_Parent.get(); }

  // The saved controls' values into the master row (only fields the row does not hold yet and the
  // master table has; an empty code is written empty).
  void Add_Saved_Flds(O_Flds& record) const;
  // The record's fields into the controls bound to them (not those showing another record's
  // fields; a field the record lacks empties its control).
  virtual void Fill_From_Record(const O_Flds& record);
  // Every control emptied (the parent's form was cleared).
  virtual void Clear_Values();
  platform::PushButton* Close_Btn() const { return f_close; }
  // The controls follow the language (the relay of a tab the controls sit on, as of the window).
  void Take_Language(T_Language language) { Set_Language(language); }
  // The control joins the list (its owner, this form, frees it).
  void Add_Control(O_Control& c);

  T_Result Valid_Foreign_Id(O_CustomControl& control, T_Logic must_exist, O_Flds* tbl_flds) override;
  using O_Form::DataChanged;
  void DataChanged(T_Logic changed) override;

 protected:
  void Free_Controls();
  // The window in the language: its caption, the controls, the close button at the reading end
  // below `rows_height`.
  void Set_Language(T_Language language);
  // As wide as given and as high as the controls need (at most `max_height`), the close button below.
  void Fit_Window(int width, int max_height);

 private:
  platform::ComponentRef<O_Form> F_Form_Parent;
  std::string f_acaption, f_lcaption;
  std::vector<platform::ComponentRef<O_Control>> F_Controls;
  platform::PushButton* f_close = nullptr;
  int f_rows_height = 0;  // the height the controls take, the close button below it
};

}  // namespace zyl
