/*
 * Turns a report's page bands into page elements and lets calculated items read values already at
 * hand. Firing a page band generates its items in order into a pending list, checks coded values
 * against the session's dictionary rules, and then hands the whole list to the report or drops it.
 * The report's Current_Top carries the vertical position from band to band, so a band that is
 * dropped puts it back. Expressions draw on a record gathered from the query row, the printed page
 * and the pending list, where the first value stored under a name is the one used.
 */
#include "reporting/model/report_bands.h"

#include "controls/parse_exp.h"
#include "database/data_table.h"
#include "database/fields.h"
#include "database/query.h"
#include "dictionary/record_security.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// O_BLOCK

O_BLOCK::O_BLOCK() = default;
O_BLOCK::~O_BLOCK() = default;

// Takes the report's width at the moment of attaching; a later change of ReportWidth does not
// reach the band from here. Null detaches the band and leaves its geometry alone.
void O_BLOCK::SetParent(O_CustomReport* report) {
  f_report = report;
  if (report != nullptr) {
    F_ALeft = 0;
    Width = report->ReportWidth + 1;
  }
}

// The Id is compared as it stands with the upper-cased key, while the Name is folded first. The
// first match in the band's item order is returned, and null when there is none.
O_Rep_Custom_Item* O_BLOCK::get_rep_item(std::string_view name) const {
  const std::string key = Upper_Text(name);
  for (const auto& item : f_items)
    if (item->Id() == key || Upper_Text(item->Name) == key) return item.get();
  return nullptr;
}

T_Logic O_BLOCK::IS_Hidden() const {
  return Item_Mode == T_Rep_Item_Mode::imHidden || Item_Mode == T_Rep_Item_Mode::imAlwaysHidden ? LOGIC_TRUE
                                                                                               : LOGIC_FALSE;
}
T_Logic O_BLOCK::IS_Visible() const {
  return Item_Mode == T_Rep_Item_Mode::imVisible || Item_Mode == T_Rep_Item_Mode::imAlwaysVisible ? LOGIC_TRUE
                                                                                                 : LOGIC_FALSE;
}
T_Language O_BLOCK::Language() const { return f_report == nullptr ? T_Language::LATIN : f_report->Language(); }
std::string O_BLOCK::session_id() const {
  return f_report == nullptr ? Current_Session_Id() : f_report->session_id();
}

O_Items_List O_BLOCK::sort_items_by_order() const {
  O_Items_List list;
  // The list holds plain pointers; the band keeps ownership of the items.
  for (const auto& item : f_items)
    if (item->IS_Hidden() != LOGIC_TRUE) list.Add(item.get());
  list.Sort_Items_by_order();
  return list;
}

namespace {

// One field per element made by an item of the band, named by the item; a name present stays.
bool Add_Element_Fld(const O_BLOCK& band, const O_Element& element, O_Flds& record) {
  // Elements without a parent item, or made by another band's item, are left out. The answer is
  // true for an element of this band even when its name was already in the record.
  const auto* item = dynamic_cast<const O_Rep_Custom_Item*>(element.Parent_Item);
  if (item == nullptr || item->Parent() != &band) return false;
  if (record.Fld_Is_Exist(item->Name) == nullptr) {
    O_Value value(item->Data_Type);
    value.Assign_Value(&element.Arabic_Value);
    record.Add_Fld(item->Name, value);
  }
  return true;
}

}  // namespace

int O_BLOCK::fill_Row_data_asflds(const O_Rep_Page& page, int row_no, O_Flds& record) const {
  const O_Rep_Row_Info* row = page.Get_Row_Block(this, row_no);
  if (row == nullptr) return -1;
  bool any = false;
  for (int i = 0; i < row->Elements().count(); ++i) any |= Add_Element_Fld(*this, *row->Elements().GetElement(i), record);
  return any ? 0 : -1;
}

// Since a name present stays, the topmost row wins: rows holding 10, 20 and 30 for one item leave
// 10 in the record. The result is that of the last row alone, and -1 without rows.
int O_BLOCK::fill_block_data_asflds(const O_Rep_Page& page, O_Flds& record) const {
  const O_Rep_Rows_Block* block = page.Get_Rows_Block(this);
  const int rows = block == nullptr ? 0 : block->count();
  int result = -1;
  for (int n = 0; n < rows; ++n) result = fill_Row_data_asflds(page, n, record);
  return result;
}

int O_BLOCK::fill_flds_from_element_list(O_Flds& record) const {
  for (const auto& element : f_generated_element_list) Add_Element_Fld(*this, *element, record);
  return 0;
}

// The order of the sources is their precedence: the query row, then the band's rows on the printed
// page, the page's other items, and last the elements still pending. An item named like a query
// column therefore yields the query's value when the record starts empty.
void O_BLOCK::Fill_Exp_Record(O_Flds& record) const {
  if (Query != nullptr) {
    if (const std::unique_ptr<O_Flds> row = Query->Flds()) record.Add_Flds(*row);
  }
  if (f_report != nullptr && f_report->Printed_Page >= 0 && f_report->Printed_Page < f_report->Pages.count()) {
    const O_Rep_Page& page = *f_report->Pages.Get_Item(f_report->Printed_Page);
    fill_block_data_asflds(page, record);
    f_report->assign_Page_Items2Flds(page, record);
  }
  fill_flds_from_element_list(record);
}

int O_BLOCK::Get_Col_exp_Value(O_Rep_Item& item, O_Value& value) const {
  std::unique_ptr<O_Parse_Exp> expression = Create_Parse_Exp(item.Calc_Exp);
  T_Strings operands;
  // Without a parsed expression, or with one that has no operands, the whole trimmed text is taken
  // as a single field name.
  if (expression != nullptr && !expression->Operand_List().empty())
    operands = expression->Operand_List();
  else {
    expression.reset();
    operands.push_back(Trim_Text(item.Calc_Exp));
  }
  O_Flds record;
  Fill_Exp_Record(record);
  if (item.Is_Number_Item() || item.Data_Type == T_Data_Type::IS_NUMBER) {
    // An expression replaces the incoming value, whereas a lone field name adds to it: 5 coming in
    // and a field of 7 give 12. Names not in the record are skipped.
    if (expression != nullptr) {
      for (const std::string& name : operands)
        if (const O_Fld* fld = record.Fld_Is_Exist(name)) expression->Set_Operand_Value(name, fld->AsNum());
      value.AsNum(expression->Calc_Exp_Value());
    } else {
      long double sum = value.AsNum();
      for (const std::string& name : operands)
        if (const O_Fld* fld = record.Fld_Is_Exist(name)) sum += fld->AsNum();
      value.AsNum(sum);
    }
  } else {
    // Text is joined, not calculated: operands "AB" and "CD" append "AB CD " with the trailing
    // space, whatever operators stand between them.
    std::string text = value.AsText();
    for (const std::string& name : operands)
      if (const O_Fld* fld = record.Fld_Is_Exist(name)) text += fld->AsText() + " ";
    value.AsText(text);
  }
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Page bands

O_Page_Block::O_Page_Block() {
  Height = 120;
  Width = 300;
}

// The answer starts as true, so a band without a handler prints and a handler has to refuse
// explicitly.
T_Logic O_Page_Block::Do_Before_Print() {
  T_Logic answer = LOGIC_TRUE;
  if (Before_Print) Before_Print(answer);
  return answer;
}
T_Logic O_Page_Block::Do_After_Print() {
  T_Logic answer = LOGIC_TRUE;
  if (After_Print) After_Print(answer);
  return answer;
}
void O_Page_Block::Do_On_Print() {
  if (On_Print) On_Print(*this);
}

T_Logic O_Page_Block::Can_Print_in_Page() const {
  if (One_Time_Only == LOGIC_TRUE && f_report != nullptr && f_report->Printed_Page > 0) return LOGIC_FALSE;
  return LOGIC_TRUE;
}

// Does not consult Can_Print_in_Page, so that question is the caller's to ask beforehand. A
// refusal by Before_Print leaves Current_Top and the pending list untouched.
T_Logic O_Page_Block::Fire() {
  if (Do_Before_Print() != LOGIC_TRUE || f_report == nullptr) return LOGIC_FALSE;
  O_CustomReport& report = *f_report;
  const int top = report.Current_Top;
  f_generated_element_list.clear();
  Current_Item = nullptr;
  Do_On_Print();
  const std::string sid = session_id();
  bool stop = false;
  O_Items_List items = sort_items_by_order();
  for (int i = 0; i < items.count() && !stop; ++i) {
    O_Rep_Custom_Item* item = items.Get_Item(i);
    // Asked again although the list left out hidden items, because the list was built before the
    // loop and an item's mode can change while earlier ones are generated.
    if (item->IS_Hidden() == LOGIC_TRUE) continue;
    Current_Item = item;
    const int item_top = (top <= 0 ? Print_Top() : top) + item->Top;
    std::unique_ptr<O_Element> element =
        item->Generate_Element(F_ALeft + item->Left, item_top, item->Width, item->Height);
    if (element == nullptr) continue;
    const std::string code = element->Arabic_Value.AsText();
    // Either finding ends the loop and withholds the whole band, not just this item. The secured
    // element is masked at once because After_Print still runs before the list is dropped.
    if (!item->F_Dict_Id.empty() || !item->Dict_Master_Id.empty()) {
      if (code_is_secured(sid, item->F_Dict_Id, item->Dict_Master_Id, code) == LOGIC_TRUE) {
        Mask_Secured_Element(*element);
        stop = true;
      } else if (Check_Auto_Num_Prefix(sid, item->F_Dict_Id, code) != 0) {
        stop = true;
      }
    }
    f_generated_element_list.push_back(std::move(element));
  }
  // Moved before After_Print so that its handler sees the position below the band: a top of 40 and
  // a height of 120 give 160, and a refusal returns it to 40.
  report.Current_Top = top + Height;
  const T_Logic after = Do_After_Print();
  T_Logic answer = LOGIC_FALSE;
  if (!stop && after == LOGIC_TRUE) {
    for (auto& element : f_generated_element_list) report.Add_Element(std::move(element));
    answer = LOGIC_TRUE;
  } else {
    report.Current_Top = top;
  }
  // After the hand-over the list holds only moved-from null pointers, which Fill_Exp_Record would
  // dereference, so it must be emptied.
  f_generated_element_list.clear();
  Current_Item = nullptr;
  return answer;
}

O_PageHeader::O_PageHeader() {
  Cap_Text.Assign("رأس الصفحة", "Page Header Area");
  for (t_font* font : {&System_Font, &Customer_Font}) {
    font->set_color(platform::clBlack);
    font->set_size(10);
    font->set_style(platform::FontStyle::fsBold, true);
  }
}

O_PageFooter::O_PageFooter() {
  Cap_Text.Assign("ذيل الصفحة", "Page Footer Area");
  Height = 75;
}

// A report height of 1000 and a footer of 75 give 925. Fire uses this only while Current_Top is
// zero or less.
int O_PageFooter::Print_Top() const {
  return f_report == nullptr ? F_ATop : f_report->ReportHeight - Height;
}

// A one-time footer belongs to the last page, so the report's F_Last_Page has to be set before
// this is asked for that page.
T_Logic O_PageFooter::Can_Print_in_Page() const {
  if (One_Time_Only == LOGIC_TRUE && f_report != nullptr && f_report->Is_Page_Last(f_report->Printed_Page) != LOGIC_TRUE)
    return LOGIC_FALSE;
  return LOGIC_TRUE;
}

// The report owns the band, and each call adds another one.
O_PageHeader& Report_Header(O_CustomReport& report, int height) {
  auto* header = report.Add_Band<O_PageHeader>("HEADER");
  header->F_ATop = 0;
  header->Height = height;
  return *header;
}

O_Text_Item* Header_Item(O_PageHeader& header, const char* id, int left, int top, int width,
                         const char* acaption, const char* lcaption,
                         std::function<std::string(T_Language)> value, int caption_width) {
  auto* item = header.Add_Item<O_Text_Item>(id);
  item->Caption.Assign(acaption, lcaption);
  // An empty Arabic caption reserves no caption width, even when the Latin one has text. The
  // pointer is dereferenced, so it must not be null.
  item->Cap_Width = *acaption == 0 ? 0 : caption_width;
  item->Left = left;
  item->Top = top;
  item->Width = width;
  // Both handlers keep their own copy of `value` and call it later, so whatever it captures by
  // reference has to outlive the item.
  item->Get_Data_Arab_Event = [value](O_Value& v) { v.AsText(value(T_Language::ARABIC)); };
  item->Get_Data_Latin_Event = [value](O_Value& v) { v.AsText(value(T_Language::LATIN)); };
  return item;
}

}  // namespace zyl
