#pragma once

// Report bands: the containers of report items on a report (the page header, the page footer and
// the report tables). A band knows its data source (a query, else an in-memory table) and, for the
// page bands, when it may print and how one firing turns its items into elements at the report's
// current position.
//
// A firing is all or nothing: the items' elements are collected first and handed to the report only
// when no item showed a secured code (or a code lacking its automatic-number prefix) and the
// After_Print answer is "1"; otherwise they are freed, the report's current top goes back, and the
// band answers "0", which stops the report's current record.
//
// A band owns its items; the report owns its bands (report.h).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/values.h"
#include "reporting/model/element_hooks.h"
#include "reporting/model/report_items.h"

namespace zyl {

class O_CustomReport;
class O_Data_Table;
class O_Element;
class O_Flds;
class O_Query;
class O_Rep_Page;

class O_Page_Block;
using T_Band_Logic_Event = std::function<void(T_Logic& answer)>;
using T_Band_Event = std::function<void(O_Page_Block& band)>;

class O_BLOCK : public Element_Band_Hooks {
 public:
  O_BLOCK();
  ~O_BLOCK() override;
  O_BLOCK(const O_BLOCK&) = delete;
  O_BLOCK& operator=(const O_BLOCK&) = delete;

  std::string Name;  // component name
  std::string Id;
  O_Text Cap_Text;
  O_Query* Query = nullptr;            // not owned
  O_Data_Table* Data_table = nullptr;  // not owned
  int F_ALeft = 0, F_ATop = 0;         // design position on the report
  int Width = 300, Height = 120;
  T_Rep_Item_Mode Item_Mode = T_Rep_Item_Mode::imVisible;

  // Element_Band_Hooks
  int Actual_Left() const override { return F_ALeft; }
  int Actual_Top() const override { return F_ATop; }
  int Band_Width() const override { return Width; }
  int Band_Height() const override { return Height; }

  // The report; the band takes its client left and width.
  O_CustomReport* Report() const { return f_report; }
  O_CustomReport* Parent_Report() const { return f_report; }
  void SetParent(O_CustomReport* report);

  // Makes an item of the kind on the band; the band owns it.
  template <typename T>
  T* Add_Item(std::string_view name) {
    auto item = std::make_unique<T>();
    T* result = item.get();
    result->Name = std::string(name);
    result->Id(name);
    result->SetParent(this);
    f_items.push_back(std::move(item));
    return result;
  }
  // Frees one of the band's items (a column a table made at run time and makes again).
  void Remove_Item(const O_Rep_Custom_Item* item) {
    std::erase_if(f_items, [item](const std::unique_ptr<O_Rep_Custom_Item>& owned) { return owned.get() == item; });
  }
  int Item_Count() const { return static_cast<int>(f_items.size()); }
  O_Rep_Custom_Item* Get_Item(int i) const { return f_items.at(static_cast<std::size_t>(i)).get(); }
  O_Rep_Custom_Item* get_rep_item(std::string_view name) const;

  T_Logic IS_Hidden() const;
  T_Logic IS_Visible() const;
  void Hide_Item() { Item_Mode = T_Rep_Item_Mode::imHidden; }
  void Show_Item() { Item_Mode = T_Rep_Item_Mode::imVisible; }
  T_Language Language() const;
  std::string session_id() const;

  // The items not hidden, by `order`.
  O_Items_List sort_items_by_order() const;

  // Field records from elements (named by the producing item, first name wins): one row of the
  // band on a page, every row of it, or the last firing.
  int fill_Row_data_asflds(const O_Rep_Page& page, int row_no, O_Flds& record) const;
  int fill_block_data_asflds(const O_Rep_Page& page, O_Flds& record) const;
  int fill_flds_from_element_list(O_Flds& record) const;
  // The value of a calculated item over the band's row, page and firing; returns -1.
  int Get_Col_exp_Value(O_Rep_Item& item, O_Value& value) const;
  // The record an expression's names are looked up in (a report table builds its own).
  virtual void Fill_Exp_Record(O_Flds& record) const;

 protected:
  // Elements of the firing in progress (owned until handed to the report).
  std::vector<std::unique_ptr<O_Element>> f_generated_element_list;
  O_CustomReport* f_report = nullptr;  // not owned

 private:
  std::vector<std::unique_ptr<O_Rep_Custom_Item>> f_items;
};

class O_Page_Block : public O_BLOCK {
 public:
  O_Page_Block();
  T_Band_Logic_Event Before_Print, After_Print;
  T_Band_Event On_Print;
  T_Logic One_Time_Only = LOGIC_FALSE;
  T_Logic Add_Height2Table = LOGIC_TRUE;
  O_Rep_Custom_Item* Current_Item = nullptr;

  virtual int Print_Top() const { return F_ATop; }
  T_Logic Can_Print() { return Do_Before_Print(); }
  T_Logic Do_Before_Print();
  T_Logic Do_After_Print();
  void Do_On_Print();
  virtual T_Logic Fire();
  virtual T_Logic Can_Print_in_Page() const;
  virtual bool Is_Page_Footer() const { return false; }
};

class O_PageHeader : public O_Page_Block {
 public:
  O_PageHeader();
  t_font System_Font, Customer_Font;
  T_Logic Print_Date = LOGIC_TRUE, Print_Time = LOGIC_TRUE, Print_PageNo = LOGIC_TRUE, Print_System = LOGIC_TRUE,
          Print_Customer = LOGIC_TRUE;
  // Design-time labels of the decorations (not owned); the decorations themselves follow the
  // report's own flags.
  O_Rep_Label_Item *System_Item = nullptr, *Customer_Item = nullptr, *PageNo_Item = nullptr,
                   *Date_Item = nullptr, *Time_Item = nullptr;
};

class O_PageFooter : public O_Page_Block {
 public:
  O_PageFooter();
  int Print_Top() const override;
  T_Logic Can_Print_in_Page() const override;
  bool Is_Page_Footer() const override { return true; }
};

// The seam to the report tables of the next layer: a band that prints rows from its own query.
class O_Rep_Table_Band : public O_BLOCK {
 public:
  // Prints the table from `top` and answers the top after it; may ask the report for new pages.
  virtual int Print_Table(int top) = 0;
  virtual T_Logic has_active_group() const { return LOGIC_FALSE; }
  // Shows only the columns of these ids.
  virtual void set_selected_columns(const T_Strings& column_ids) { (void)column_ids; }
  virtual void Sort_Columns() {}
};

// A report's page header band ("HEADER") at the top, of the height.
O_PageHeader& Report_Header(O_CustomReport& report, int height);
// A header item at the place, its caption (none when empty, else `caption_width` wide) and its
// value in each language.
O_Text_Item* Header_Item(O_PageHeader& header, const char* id, int left, int top, int width,
                         const char* acaption, const char* lcaption,
                         std::function<std::string(T_Language)> value, int caption_width = 80);

}  // namespace zyl
