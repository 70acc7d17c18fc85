#pragma once

// Pages of a generated report and the rows on them.
//
// A page owns every element on it (`Element_List`). It groups its text elements by the band that
// produced them (one rows block per band, in order of first use) and, inside a block, into rows:
// an element whose top lies within 5 pixels of a row's top joins that row, and takes the row's top
// and height. Lines and pictures are also kept apart as the page's graphics.
//
// Ownership, stated once because the rows share what they point at:
//  1. A page's `Element_List` owns the page's elements; rows and the graphics list only refer.
//  2. A rows block owns its rows; a page owns its blocks; a page list owns its pages.
//  3. A row's element list is held by shared ownership: `Assign` makes the copy share the source's
//     list (the cross-page sort moves lists between rows through such copies), and the list goes
//     away with the last row holding it. No row ever frees an element.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/font_texts.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "platform/ui/geometry.h"
#include "reporting/model/element_hooks.h"
#include "reporting/model/elements.h"
#include "reporting/model/page_store.h"

namespace zyl {

namespace platform {
class Canvas;
}

class O_basic_rep_Row_Info_list;
class O_Page_Store;
class O_Rep_Page_List;

enum class T_basic_Rep_Table_Row_Type {
  rtEmpty,
  rtTableData,
  rtUserTableData,
  rtTableHeader,
  rtTableFooter,
  rtReportTableFooter,
  rtGroupTableFooter,
  rtGroupTableFooterLine
};

enum class T_basic_Rep_Block_Type { rbtNone, rbtPage_Header, rbtPage_Footer, rbtTable, rbtTabledatalist };

// The elements of one row, in insertion order; never owning.
using O_Row_Elements = std::shared_ptr<O_Element_List>;

class O_basic_rep_Row_Info : public O_Plain_Object {
 public:
  O_basic_rep_Row_Info();
  ~O_basic_rep_Row_Info() override;
  O_basic_rep_Row_Info(const O_basic_rep_Row_Info&) = delete;
  O_basic_rep_Row_Info& operator=(const O_basic_rep_Row_Info&) = delete;

  int FFrom_Top = -1;  // Row_Top - 5 as taken by Assign
  int FTo_Top = -1;    // Row_Top + 5 as taken by Assign
  int Row_Top = -1;
  int Row_Height = -1;
  T_basic_Rep_Table_Row_Type Row_Type = T_basic_Rep_Table_Row_Type::rtEmpty;
  T_Logic Active = LOGIC_TRUE;
  T_Logic Hidden = LOGIC_FALSE;
  std::unique_ptr<O_Plain_Object> Buffer;  // the producer's attachment
  T_Color Color = CL_NONE;
  T_Control_Mode Row_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;
  int Top = -1;
  int Height = -1;  // imposed on the row's elements when 1 or more
  std::string Row_Mark;
  int Page_No = 0;
  O_basic_rep_Row_Info_list* F_Parent_Rows = nullptr;  // not owned

  O_Element_List& Elements() { return *F_Elements; }
  const O_Element_List& Elements() const { return *F_Elements; }
  // Gives this row the other row's element list (the other row keeps sharing it).
  void Take_Elements(const O_basic_rep_Row_Info& other) { F_Elements = other.F_Elements; }

  int From_Top() const { return Row_Top - 5; }
  int To_Top() const { return Row_Top + 5; }
  // Index in the rows list that last received the row; -1 without one.
  int Row_No() const;

  // Copies state and shares the element list (see the ownership note).
  virtual void Assign(const O_basic_rep_Row_Info& source);

 private:
  friend class O_Page_Store;
  O_Row_Elements F_Elements;
};

class O_Rep_Row_Info : public O_basic_rep_Row_Info {
 public:
  std::unique_ptr<t_font> Font;  // the row's font; none by default
  void Assign(const O_basic_rep_Row_Info& source) override;
};

// Rows in order of their tops. An owning list frees its rows.
class O_basic_rep_Row_Info_list : public O_List {
 public:
  O_basic_rep_Row_Info_list();
  ~O_basic_rep_Row_Info_list() override;

  std::uint32_t max_lines = 1;

  O_Rep_Row_Info* Get_Row_Info(int index) const { return static_cast<O_Rep_Row_Info*>(get_obj(index)); }
  O_Rep_Row_Info* Get_Row_No(int n) const;
  O_Rep_Row_Info* Get_Row_Mark(const std::string& mark) const;
  // Inserted after the rows of equal or smaller top; the row's F_Parent_Rows becomes this list.
  void Add(O_Rep_Row_Info* row);
  void Swap_Rows(int i, int j);
};

// The rows of one band on one page.
class O_Rep_Rows_Block : public O_basic_rep_Row_Info_list {
 public:
  O_Rep_Rows_Block() = default;

  Element_Band_Hooks* Block_Parent() const { return F_Block_Parent; }
  // A report table as parent makes the block a table block with the table's lines per row.
  void Block_Parent(Element_Band_Hooks* band);
  platform::Rect Block_Rect;
  T_basic_Rep_Block_Type Block_Type = T_basic_Rep_Block_Type::rbtNone;
  std::uint32_t page_no = 0;

  void Add_Element(O_Element* element);
  int get_row_by_position(int xShift, int yShift, int y) const;
  O_Element* get_element_by_position(int xShift, int yShift, int y, int x) const;
  void Adjust_Row(int i);
  void Sort_Rows_by_col_id(const Element_Item_Hooks* column, T_Logic descending);

 private:
  friend class O_Page_Store;
  Element_Band_Hooks* F_Block_Parent = nullptr;
};

class O_Rep_Rows_Block_List : public O_List {
 public:
  ~O_Rep_Rows_Block_List() override;
  O_Rep_Rows_Block* Get_Item(int i) const { return static_cast<O_Rep_Rows_Block*>(get_obj(i)); }
  void Add(O_Rep_Rows_Block* block) { add(block); }
  void sort_block(const Element_Band_Hooks* band, const Element_Item_Hooks* column, T_Logic descending);
};

class O_Rep_Page : public O_Plain_Object {
 public:
  O_Rep_Page();
  ~O_Rep_Page() override;
  O_Rep_Page(const O_Rep_Page&) = delete;
  O_Rep_Page& operator=(const O_Rep_Page&) = delete;

  O_Element* Page_No_Element = nullptr;  // not owned
  O_Rep_Rows_Block_List Blocks_Elemets;
  O_Element_List Element_List{true};
  O_Element_List F_Graphics_Element_List{false};
  O_Rep_Page_List* F_Parent_List = nullptr;

  int Element_Count() const { return F_Packed ? F_Packed_Elements : Element_List.count(); }
  // The page's contents were changed after the report was generated (a colour, a text, rows moved):
  // its record is written again when it is written out. A page read back and not marked keeps the
  // record it has.
  void Changed() { F_Changed = true; }
  O_Element* Get_Element(int i) const { return Element_List.GetElement(i); }
  // The page takes the element; returns it.
  O_Element* Add_Element(std::unique_ptr<O_Element> element);
  O_Rep_Rows_Block* Get_Rows_Block(const Element_Band_Hooks* band) const;
  O_Rep_Row_Info* Get_Row_Block(const Element_Band_Hooks* band, int row_no) const;
  O_Rep_Row_Info* Get_Row_By_Top(int top) const;
  O_Element* get_element_by_position(int xShift, int yShift, int y, int x) const;
  O_Element* Get_Element_By_Col_Name(int row_no, const std::string& name) const;
  // Every row of every block, by Row_Top, rows of equal top in block order. The rows stay in
  // their blocks (Row_No keeps its meaning); the vector does not own them.
  std::vector<O_Rep_Row_Info*> Get_Page_Rows() const;
  // Element_List made again: every element of the rows, block by block and row by row, then the
  // lines and pictures.
  void refill_element_list();
  int Page_No() const;
  void Paint_Page(platform::Canvas& canvas, int xShift, int yShift, double hRatio, double vRatio,
                  T_Printing_Device device) const;

 private:
  friend class O_Rep_Page_List;
  friend class O_Page_Store;
  int F_Index = -1;  // where the page list put it; checked before use
  // Written out to the page list's store (its contents freed until the page is asked for again);
  // the record's place in the store's file. A page read back and not marked changed is not written
  // again.
  bool F_Packed = false;
  std::int64_t F_Record_Offset = -1;
  std::size_t F_Record_Size = 0;
  bool F_Changed = false;
  // The record holds the final page text (written after the generation ended); until then the page
  // gets it each time it is made whole again.
  bool F_Final_Text_Kept = false;
  int F_Packed_Elements = 0;
  bool F_Stays = false;  // a page its record cannot describe: kept in memory
};

// The pages of a report. A long report keeps only its last few pages used in memory: the others
// wait in the list's store (`reporting/model/page_store.h`) and are made again by `Get_Item`, so a
// report of any length takes about the memory of a few pages. A page got from `Get_Item` stays whole
// while fewer than `Live_Pages()` other pages are asked for; the last page (the one a generation
// fills), the page `Shown_Page` names and every page holding an element given to `Hold` are never
// written out, nor any page while a `Keep_All` lives.
class O_Rep_Page_List : public O_List {
 public:
  O_Rep_Page_List();
  ~O_Rep_Page_List() override;
  O_Rep_Page* Get_Item(int i) const;
  void Add(O_Rep_Page* page);
  O_Rep_Page* Add_New_Page();
  // Appends empty pages until the last index is at least n.
  void Set_Pages_Count(int n);
  // The element goes to page `page_no` (made when missing); a negative page number places it
  // nowhere and frees it. Returns the element placed, or null.
  O_Element* Add_Element(int page_no, std::unique_ptr<O_Element> element);
  void sort_table_pages(const Element_Band_Hooks* table, const Element_Item_Hooks* column, T_Logic descending);
  void clear_data() override;

  // How many pages stay whole besides the kept ones (0: every page, nothing is written out).
  int Live_Pages() const { return F_Live_Budget; }
  void Live_Pages(int n);
  // The page the screen shows, read where it is kept (the report's current page); null for none.
  void Shown_Page(const int* page) { F_Shown = page; }
  // Keeps page `page` whole until Release while the element is on it (an element changed again
  // later: a group's header gets its row count at the group's end); false, and nothing kept, when
  // the element is not on that page (an element printed straight to the printer is gone).
  bool Hold(const O_Element* element, int page);
  void Release(const O_Element* element);
  // The generation is over: `set` gives a page its final page text (the count of all pages). The
  // pages whole now get it at once; a page written out gets it when it is made whole again, so no
  // page is read back for it. Until then every page read back counts as changed (the generation may
  // change any page it asks for); afterwards only the pages marked `Changed` are written again. An
  // empty `set`: the pages hold their final texts already (a report read from its file).
  void Final_Page_Texts(std::function<void(O_Rep_Page&)> set);
  // How many pages are whole now (the benchmark and the tests).
  int Whole_Pages() const;
  // While one lives, no page is written out (a sort moves rows across every page).
  class Keep_All {
   public:
    explicit Keep_All(const O_Rep_Page_List& pages) : f_pages(pages) { ++f_pages.F_Keep_All; }
    ~Keep_All() { --f_pages.F_Keep_All; }
    Keep_All(const Keep_All&) = delete;
    Keep_All& operator=(const Keep_All&) = delete;

   private:
    const O_Rep_Page_List& f_pages;
  };

 private:
  friend class O_Rep_Page;
  // The page has been used: it is made whole and becomes the last written out.
  void Touch(O_Rep_Page* page) const;
  void Write_Out_Beyond_Budget() const;
  bool Kept(const O_Rep_Page* page) const;

  mutable std::unique_ptr<O_Page_Store> F_Store;
  bool F_Final = false;  // the pages are final: only those marked changed are written again
  std::function<void(O_Rep_Page&)> F_Final_Text;
  mutable std::vector<O_Rep_Page*> F_Whole;  // whole pages that may be written out, oldest first
  std::unordered_map<const O_Element*, const O_Rep_Page*> F_Held;
  const int* F_Shown = nullptr;
  int F_Live_Budget;
  mutable int F_Keep_All = 0;
};

}  // namespace zyl
