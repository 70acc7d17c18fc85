#pragma once

// The distribution of a document's header over the distribution dictionaries of its module (a cost
// centre, a project ...): for a form that uses distribution, one control per such dictionary on a
// hidden system sub-form of the definition form, opened by the form's "&Distribute" button
// (SYS_BTN_DISTR); on a form with a page control the controls sit on a tab "Distributed Dictionary"
// of it instead, and the button is hidden. The values are saved with the record in the master row's "DA_" + dictionary
// columns (record_sub_form.h), and the document's lines take them into their empty distribution
// cells. A forced distribution dictionary left empty refuses the save (-1107).

#include <string>

#include "forms/record_sub_form.h"
#include "platform/ui/pages.h"

namespace zyl {

class O_Dict;
class O_Flds;

inline constexpr std::string_view SYS_BTN_DISTR = "SYS_BTN_DISTR";

class TDict_Distr_Header_Trans : public O_Record_Sub_Form {
 public:
  TDict_Distr_Header_Trans(platform::Component* owner, O_Form& parent);
  ~TDict_Distr_Header_Trans() override;

  static constexpr const char* Form_Id = "DICT_DISTR_HEADER_TRANS";

  // (Re)builds the controls for the distribution dictionaries of the parent's module; the
  // parent's SYS_BTN_DISTR is shown, captioned "&Distribute", only when there is one. The number made.
  int Create_DD_Controls();
  // SYS_BTN_DISTR: the controls in a window of their own, in the parent's language, modally.
  void DD_BtnClick();
  // -1107 when a forced distribution dictionary's control is empty; else 0.
  T_Result Check_Empty_Forced_DD() const;
  // The controls onto the tab in the parent's language, down from top 35, left 5, each 25 below the
  // last, a new column once the next would come within 50 of the tab's bottom.
  void Place_On_Tab(platform::TabSheet& tab);
  // The filled controls' values by field name, for the document's lines.
  void Add_Distr_Flds(O_Flds& record) const;

 private:
  O_Control* Make_Control(O_Dict& dict);
  int F_Left = 5, F_Top = 35, F_Ctrl_Row = 0;
};

}  // namespace zyl
