#pragma once

// The ledger's inquiries: one account, cost centre, project or analytical number over a run of at
// most twelve fiscal periods, period by period, as a grid or as a chart. "Transactions" shows each
// period's net movement (totalled in the footer), "Balances" the running balance at each period's
// end beside the same period's movement one year earlier. One form class serves the four: they
// differ in their key, their captions, their chart titles and their series (the cost centre and
// the project add a budget series, filled from the budget rows of the key's periods).
//
// What they count follows the ledger's own rules: void vouchers never count (VOID "1"; a voucher
// whose VOID is empty counts, as in every balance), and the posting choice governs the period
// movements, the opening balance and the previous year alike. A summary code covers its whole
// subtree in the opening balance as in the movements. Credit-natured accounts (liabilities and
// revenues) show their natural side positive in the account inquiry; the other inquiries show
// debit minus credit. Every typed code reaches the statements as a bound value. Any change of the
// key, the first period, the posting choice or the required data empties the grid and the chart.

#include <string>
#include <vector>

#include "forms/query_form.h"

namespace zyl {

class O_Custom_Grid;
class o_radiogroupbox;
class O_Control;
namespace platform {
class Chart;
class PushButton;
class SpeedButton;
}  // namespace platform

// One member of the family.
struct T_GL_Query_Kind {
  const char* Form_Id;
  const char* ACaption;
  const char* LCaption;
  const char* Key_Id;
  const char* Dict;
  const char* Key_ACaption;
  const char* Key_LCaption;
  const char* Code_Column;   // the voucher lines' column of the key
  bool Account;              // the account: the sign rule, the account's own balance routines
  bool Budget;               // a budget series of the key's budget rows
  const char* Chart_LTitle;
  const char* Chart_ATitle;
};

class TGL_Code_Query : public O_QForm {
 public:
  TGL_Code_Query(platform::Component* owner, const T_GL_Query_Kind& kind);

  O_Custom_Grid* DATA_TABLE = nullptr;
  platform::Chart* Chart1 = nullptr;
  platform::PushButton* Graph_Btn = nullptr;
  o_radiogroupbox* SELECTION = nullptr;
  std::vector<platform::SpeedButton*> Kind_Buttons;
  platform::SpeedButton* Three_D_Btn = nullptr;  // the 3D switch, down at start
  bool Graph_mode = false;
  int F_GraphType = 3;

  // Process: the grid and the chart filled for the key and the period run.
  void Start_Query();
  // Grid or chart.
  void Draw_Graph();
  void Chart_Button_Click(int kind);
  // The 3D switch pressed: bars, points and areas drawn in 3D or flat.
  void Chart_Button_Click_3D();
  // The grid and the chart emptied (a criterion changed).
  void Init_Grid();
  const T_GL_Query_Kind& Kind() const { return f_kind; }

 protected:
  void Set_Form_Defaults() override;
  void Language_Changed(T_Language language) override;

 private:
  // The captions of the chart button and the kind buttons, and the platform controls' places, in
  // the form's language.
  void Take_Language();
  O_Control* Ctrl(std::string_view id) const;
  std::string Text(std::string_view id) const;
  bool Valid_First_Period();
  void Fill_Chart();
  void Change_Graph_Legend();
  void Print_Query();

  const T_GL_Query_Kind& f_kind;
  std::string f_shown_key;  // the key of the results shown
  bool f_mirrored = false;  // the platform controls stand in their right-to-left places
};

// The four inquiries' form classes: "ACCOUNT_QUERY", "CC_QUERY", "PRJ_QUERY_FORM", "WHL_QUERY_FORM".
void Register_GL_Query_Forms();

}  // namespace zyl
