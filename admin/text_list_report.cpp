/*
 * Prints a list of text pairs as a modal report by counting lines instead of running a query.
 * Print_Text_List_Report creates the criteria form by id, so the form classes must be registered
 * first, then hands it the list and fires it. The report form takes the list pointer from that
 * form just before it runs. From then on F_Line_No is the shared state: the table's scope tests it
 * against the list's count, the column reads the pair at it and each skip raises it.
 */
#include "admin/text_list_report.h"

#include <functional>
#include <memory>

#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "foundation/values.h"
#include "platform/ui/component.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

constexpr const char* kACaption = "قائمــة الحســابات ";
constexpr const char* kLCaption = "ACCOUNTS LIST REPORT";

// A table without a query moves through its rows by the report form's own counter: the form is told
// of each skip.
class Text_List_Table : public o_rep_table {
 public:
  std::function<void()> On_Skip;

 protected:
  void Skip_Row() override {
    // The base class finishes its own step first; the counter moves after that. With no listener
    // set, the skip is the plain one.
    o_rep_table::Skip_Row();
    if (On_Skip) On_Skip();
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TU_Q_Text_List_Print

TU_Q_Text_List_Print::TU_Q_Text_List_Print(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("U_Q_Text_List_Print");
  // Must equal the id under which the report form is registered below.
  prop->ROForm_Id("U_R_Text_List_Print");
  // The list is shown at once and waited for: the start makes the report modal.
  prop->OnStartForm = [this](platform::Component*) { Report_is_Modal(LOGIC_TRUE); };
  prop->Caption().Assign(kACaption, kLCaption);
  Title().Assign(kACaption, kLCaption);
}

// ---------------------------------------------------------------------------------------------
// TU_R_Text_List_Print

TU_R_Text_List_Print::TU_R_Text_List_Print(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("U_R_Text_List_Print");
  // The window's title when the form starts is its property component's caption.
  Form_Prop()->Caption().Assign(kACaption, kLCaption);
  Title().Assign(kACaption, kLCaption);
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.ReportWidth = 1000;
  report.Separate_Pages = LOGIC_TRUE;
  report.Print_Date = report.Print_Time = report.Print_User = report.Print_PageNo = LOGIC_TRUE;
  report.Print_System = report.Print_Customer = LOGIC_TRUE;
  // Each run starts again at the first pair. The list is fetched here and not while constructing,
  // because the criteria form receives it after it has been made. With a criteria form of another
  // type the pointer is null and no row prints.
  report.Before_Event = [this](T_Logic&) {
    F_Line_No = 0;
    auto* q = dynamic_cast<TU_Q_Text_List_Print*>(RQForm());
    f_list = q != nullptr ? q->Text_List : nullptr;
  };

  auto* header = report.Add_Band<O_PageHeader>("O_PageHeader1");
  header->F_ATop = 0;
  header->Height = 70;  // the printing date, page, user and company stand above the title
  auto* title = header->Add_Item<O_Text_Item>("REP_TITLE");
  title->Cap_Width = 0;
  title->Left = 300;
  title->Top = 40;
  title->Width = 400;
  title->Alignment = 2;  // centred
  title->Get_Data_Arab_Event = [](O_Value& v) { v.AsText(kACaption); };
  title->Get_Data_Latin_Event = [](O_Value& v) { v.AsText(kLCaption); };

  auto* table = report.Add_Band<Text_List_Table>("REP_TABLE");
  f_table = table;
  table->Query = nullptr;
  // Leaves a gap of 5 below the header, which starts at 0 and is 70 high.
  table->F_ATop = 75;
  table->Height = 900;
  table->Language_Mode = T_Language_Mode::BILENGUAL;
  table->Ver_Lines = LOGIC_FALSE;
  table->F_Hor_Lines = LOGIC_FALSE;
  table->Header_Draw = LOGIC_TRUE;
  table->Header_Height_Value = 15;
  table->Row_Height_Value = 20;
  table->Line_After_Group = LOGIC_TRUE;
  table->Rep_Footer_Draw = LOGIC_FALSE;
  table->OnScope = [this](O_Query*, T_Logic& flag) {
    flag = f_list != nullptr && F_Line_No < f_list->count() ? LOGIC_TRUE : LOGIC_FALSE;
  };
  table->On_Skip = [this] { ++F_Line_No; };
  f_text = table->Add_Column<O_Rep_Text_Column>("TEXT");
  f_text->Caption.Assign("", "");
  f_text->Column_Order(1);
  f_text->Width = 950;
  f_text->Col_Value_Arabic_Event = [this](O_Rep_Column&, O_Value& v, int) { v.AsText(Line_Text(T_Language::ARABIC)); };
  f_text->Col_Value_Latin_Event = [this](O_Rep_Column&, O_Value& v, int) { v.AsText(Line_Text(T_Language::LATIN)); };
  // A group the designer kept for a future break; hidden, it breaks nothing.
  table->Add_Group("REP_GRP")->Hide_Item();
}

// Checks the range again, so a column asked for its text outside the scope gives an empty text
// instead of reading past the list.
std::string TU_R_Text_List_Print::Line_Text(T_Language language) const {
  if (f_list == nullptr || F_Line_No < 0 || F_Line_No >= f_list->count()) return {};
  return language == T_Language::ARABIC ? f_list->Arab_Text(F_Line_No) : f_list->Latin_Text(F_Line_No);
}

// ---------------------------------------------------------------------------------------------

T_Result Print_Text_List_Report(T_Language language, const O_Text_List& list) {
  auto* q = dynamic_cast<TU_Q_Text_List_Print*>(Create_Form_By_Id("U_Q_Text_List_Print"));
  if (q == nullptr) return -1;
  // Must be set before the firing, since the report picks it up in its Before_Event. The form
  // stores the address and makes no copy.
  q->Text_List = &list;
  q->Start_Form(q);
  q->Language(language);
  q->Fire_Report();
  // The report form goes with its criteria form.
  delete q;
  return 0;
}

void Register_Text_List_Report_Forms() {
  Register_Form_Class("U_Q_Text_List_Print", [](platform::Component* o) { return new TU_Q_Text_List_Print(o); });
  Register_Form_Class("U_R_Text_List_Print", [](platform::Component* o) { return new TU_R_Text_List_Print(o); });
}

void Unregister_Text_List_Report_Forms() {
  Unregister_Form_Class("U_Q_Text_List_Print");
  Unregister_Form_Class("U_R_Text_List_Print");
}

}  // namespace zyl
