#pragma once

// The form alarm definition form TO_Form_Alarm_Def (form id "O_FORM_ALARM_DEF", dictionary
// S_FORM_ALARM): a system data-entry form, opened from a data-entry form's alarm button, that keeps
// the rows of S_FORM_ALARM_TBL telling which documents of that form fall due: the form's date field,
// its key field, an optional object field and a description field, and a window of days around the
// date. The due-alarms list (admin/due_alarms.h) reads them.
//
// Its combos offer the calling form's controls that are saved with the record (date edits, plain
// edits, two-language text edits), stored by component name; the save turns each chosen control into
// the field names the list reads. Codes are looked up within the session's company and the calling
// form's dictionary.

#include <string>

#include "forms/de_form.h"

namespace zyl {

class O_Form;

class TO_Form_Alarm_Def : public O_DEForm {
 public:
  explicit TO_Form_Alarm_Def(platform::Component* owner);

  // The data-entry form whose alarms are edited (not owned); set before the form starts.
  O_Form* Form() const { return f_form; }
  void Form(O_Form* form) { f_form = form; }
  const std::string& Form_Dict_Id() const { return F_Form_Dict_Id; }

  O_Control* Ctrl(std::string_view id) const;
  std::string Form_Name() const override { return "O_FORM_ALARM_DEF"; }

  // The start: toolbar, the calling form's dictionary and the combos (see the header comment).
  void Start_Alarm_Form();
  // Before a save: the field names of the chosen controls.
  void Fill_Fields();
  void Clear_Form() override;
  T_Result Save_Header_Data() override;

 private:
  void Fill_Combos();
  // The calling form's control by component name; nil when empty or not found.
  O_Control* Form_Ctrl(std::string_view name) const;
  O_Form* f_form = nullptr;
  std::string F_Form_Dict_Id;
};

// Opens the alarm definitions of the form modally (its session, full permission, its language).
T_Result Open_Form_Alarm_Def(O_Form& form);

}  // namespace zyl
