#pragma once

// The saved-reports form ("SAVED_REPORT_FORM", "The Saved Reports"): the user types the number of a
// report stored from a report form (a row of S_SAVED_REPORTS of his company, and of the form's
// module when it has one) or ticks "Load From File" and picks a saved-report file, and Print shows
// it again in a stored-report form (`O_Svd_ROForm`), maximised, without the commands that would
// store, export or send it once more; Delete removes the stored report and its file. Nothing is saved
// from this form.
// User-interface thread only.

#include <string>
#include <string_view>

#include "forms/process_form.h"
#include "platform/ui/component.h"

namespace zyl {

class O_Control;
class O_Flds;
class O_Svd_ROForm;

class TSaved_Report_Form : public O_PForm {
 public:
  explicit TSaved_Report_Form(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  // REP_ID validated: a number typed is written with five digits ("42" → "00042") and must be a
  // stored report of the company (and module); its name, user, date, time and kind are shown.
  T_Logic Valid_Report_Id();
  // The search lists the company's stored reports (the module's when the form has one).
  void REP_IDSearch_Query_Filter_Event(O_Flds& filter) const;
  // "Load From File": the file name box takes typing and the number is cleared; else the reverse.
  void Load_from_fileChangeValue();
  // Browse: the open dialog from the data folder, the file chosen into FILE_NAME.
  void Browse_File();
  // Print: the report shown in a stored-report form; the form shown, or null when nothing loaded.
  O_Svd_ROForm* Show_Saved_Report();
  // The stored-report form last shown (it closes itself; the reference empties then).
  O_Svd_ROForm* Shown_Report() const;
  // Delete (the toolbar's delete command): the report whose number is shown, after the question, as
  // Delete_Saved_Report allows; 0, or the refusal shown.
  T_Result Delete_Report();

 protected:
  void Set_Form_Defaults() override;
  // Delete is offered while a stored report's number is shown (and the user may delete).
  void Set_Record_Buttons() override;

 private:
  platform::ComponentRef<O_Svd_ROForm> f_shown;
  // Valid_Report_Id's reading of the row into the shown controls.
  T_Logic Read_Report_Row();
  // The filter on the stored rows: the company's, and the module's when the form has an owner module.
  std::string Module_Id() const override;
};

// A stored report's date as the user reads it: day first, in the installation's calendar (the row
// keeps the Gregorian date it was stored on).
std::string Saved_Report_Date_Text(std::string_view stored);

// Deletes stored report `number` of the session's company (and of the module when one is given): its
// row, then its file or page pictures. Only the user who stored it or an administrator may
// (LOGIN_NO_PERMISSION otherwise); DATA_NOT_EXIST for a number without a row.
T_Result Delete_Saved_Report(std::string_view session_id, std::string_view module_id, std::string_view number);

}  // namespace zyl
