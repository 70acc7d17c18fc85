/*
 * Shows which setup steps of the general ledger have data and opens the form for each. One static
 * table drives everything: the constructor makes a state box and a button per entry, Check_Steps
 * sets the boxes when the form starts, and Caption_Steps then writes the texts and places the
 * pairs for the language. The table, f_states and f_buttons share one index, so their order and
 * length must agree.
 */
#include "ledger/check_list_form.h"

#include "database/records.h"
#include "dictionary/periods.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/pre_form.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/lists.h"

namespace zyl {

// Each entry holds the Arabic and Latin captions, the table to count, an optional condition and
// the form to open. An empty table name marks the periods step, which is tested through the
// session's periods. A condition is put straight after "Where A.", so it must begin with a column
// name.
const std::vector<T_Check_Step>& GL_Check_Steps() {
  static const std::vector<T_Check_Step> steps = {
      {"تعريف دليل الحســابات", "Chart Of Accounts Def.", "ACC_TABLE", "", "B_GL_AC"},
      {"تعـريف مـراكز التكلفـة", "Cost Center Def.", "CC_TABLE", "", "B_GL_CC"},
      {"تعـريف الأنشـطة (المشـروعات)ـ", "Activities (Projects) Def.", "PRJ_TABLE", "", "B_GL_PRJ"},
      {"تعـريف العمـــلات ", "Currencies Def.", "CURR_TBL", "", "B_GL_CURR"},
      {"تعـريف أنواع اليوميـات", "JVR Types Def.", "JVR_TYPE_TBL", "", "B_GL_JVR_TYPE"},
      {"تعـريف الأرقـام التحليلية", "Analytical Numbers Def.", "WHEEL_NO_TBL", "", "B_GL_ID"},
      {"تعـريف الفتـرات المحـاسبيــة", "Working Periods Def.", "", "", "GL_PeriodS"},
      {"تعـريف محـددات النظــام", "System Parameters Def.", "S_PARAM_TBL", "MODULE_ID = \"GL\"", "P_GL_Params"},
  };
  return steps;
}

TP_GL_CHECK_LIST::TP_GL_CHECK_LIST(platform::Component* owner) : O_PForm(owner) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("خــــروج", "Return ");
  // The work is done when the form starts, so the process action is empty; the button's click is
  // set to close the form in Set_Form_Defaults.
  prop->OnDoIt = [](platform::Component*) {};
  prop->OnStartForm = [this](platform::Component*) { Check_Steps(); };
  static const T_Form_Decl decl{.Id = "CHECK_LIST", .ACaption = "قـائمة متطلبات العمل بالنظـام",
                                .LCaption = "System Check List ", .Width = 420, .Columns = 1};
  const T_Form_Layout layout = Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
  // The steps start below the declared layout, 36 apart: step 0 at Client_Height, step 2 at
  // Client_Height + 72. Buttons are 30 high, which leaves a gap of 6.
  int top = layout.Client_Height;
  for (std::size_t i = 0; i < GL_Check_Steps().size(); ++i) {
    auto* state = new platform::CheckBox(this);
    state->set_name("STEP_STATE_" + std::to_string(i));
    state->set_parent(this);
    state->set_bounds(kDecl_Margin, top + 6, 20, 20);
    // Disabled because the tick reports what Check_Steps found and is not the user's to set.
    state->set_enabled(false);
    auto* button = new platform::PushButton(this);
    button->set_name("STEP_" + std::to_string(i));
    button->set_parent(this);
    button->set_bounds(kDecl_Margin + 28, top, 360, 30);
    // The index is captured by value, as the click comes long after this loop has ended.
    button->on_click = [this, i](platform::Component&) { Open_Step(static_cast<int>(i)); };
    f_states.push_back(state);
    f_buttons.push_back(button);
    top += 36;
  }
  set_client_size(420, top + kDecl_Margin);
}

void TP_GL_CHECK_LIST::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  // The process button returns.
  OnDoIt([this](platform::Component&) { close(); });
}

void TP_GL_CHECK_LIST::Check_Steps() {
  const std::string sid = session_id();
  for (std::size_t i = 0; i < GL_Check_Steps().size(); ++i) {
    const T_Check_Step& step = GL_Check_Steps()[i];
    bool done = false;
    if (std::string_view(step.table).empty()) {
      const o_periods_basic* periods = get_session_periods(sid, "GL");
      done = periods && periods->Initialized() == LOGIC_TRUE;
    } else {
      O_Flds row;
      T_Strings sql = {"Select Count(*) As N From &" + std::string(step.table) + " A"};
      if (!std::string_view(step.condition).empty()) sql.push_back("Where A." + std::string(step.condition));
      // Count(*) returns a row even for an empty table, so a successful read is not enough and N
      // must be above 0. A failed read leaves the step unticked.
      done = Open_Sql_Rec(sid, sql, nullptr, &row) == 0 && row.Name_AsNum("N") > 0;
    }
    f_states[i]->set_checked(done);
  }
  // Runs after the ticks are set; it changes only captions and positions.
  Caption_Steps();
}

void TP_GL_CHECK_LIST::Caption_Steps() {
  const bool arabic = Language() == T_Language::ARABIC;
  // The state box at the reading edge of each step: on the right in Arabic.
  const int width = client_width();
  for (std::size_t i = 0; i < f_buttons.size(); ++i) {
    f_buttons[i]->set_text(arabic ? GL_Check_Steps()[i].atext : GL_Check_Steps()[i].ltext);
    const int top = f_buttons[i]->top();
    // In both languages a gap of 8 stays between box and button: the box is 20 wide and the button
    // gives up 28. The vertical position is kept from the constructor.
    f_states[i]->set_bounds(arabic ? width - kDecl_Margin - 20 : kDecl_Margin, top + 6, 20, 20);
    f_buttons[i]->set_bounds(arabic ? kDecl_Margin : kDecl_Margin + 28, top, width - 2 * kDecl_Margin - 28, 30);
  }
}

// Reads the tick of the last check, not the database. An index outside the steps throws from at().
bool TP_GL_CHECK_LIST::Step_Done(int step) const { return f_states.at(step)->checked(); }

platform::Form* TP_GL_CHECK_LIST::Open_Step(int step) {
  return Open_Form_By_Id(GL_Check_Steps().at(step).form_id, LOGIC_FALSE, Language());
}

}  // namespace zyl
