/*
 * Builds report pages from placed elements, paints them, finds elements by position or column,
 * sorts table rows and limits how many pages exist as objects. An element added to a page goes
 * either to the graphics list or, through the block of its band, into a row; the page's element
 * list holds it too, so these lists must agree. Asking the page list for a page leads to Touch,
 * which restores a packed page, notes it as the latest used and may write others out. Pointers to
 * a page's rows and elements therefore last only while that page stays whole.
 */
#include "reporting/model/rep_page.h"

#include <algorithm>

#include "controls/painting.h"
#include "controls/pictures.h"
#include "foundation/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "reporting/model/page_store.h"

namespace zyl {
namespace {

constexpr T_Color Row_Separator_Color = 0xEFEFEF;

bool Is_Graphic(const O_Element& e) {
  return e.Element_Type == T_Element_Type::etLine || e.Element_Type == T_Element_Type::etPicture;
}

// Null for a row without elements, so callers must test the result.
O_Element* First_Element(const O_basic_rep_Row_Info& row) {
  return row.Elements().count() > 0 ? row.Elements().GetElement(0) : nullptr;
}

// The first element alone decides for the whole row; an empty row does not count as a data row, so
// sorting leaves it in place.
bool Is_Column_Data_Row(const O_basic_rep_Row_Info& row) {
  const O_Element* e = First_Element(row);
  return e && e->Element_Parent == T_Element_Parent::epColumnData;
}

// All four edges belong to the rectangle: with left 10 and right 20, both x = 10 and x = 20 are
// inside.
bool Inside(const platform::Rect& r, int x, int y) {
  return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rows

O_basic_rep_Row_Info::O_basic_rep_Row_Info() : F_Elements(std::make_shared<O_Element_List>(false)) {}

O_basic_rep_Row_Info::~O_basic_rep_Row_Info() = default;

// Searched afresh at each call, so the number follows the row when a sort moves it; -1 while the
// row belongs to no list.
int O_basic_rep_Row_Info::Row_No() const {
  return F_Parent_Rows ? F_Parent_Rows->indexof(this) : -1;
}

// The element list is shared, not copied: elements added through one row show up in the other.
// F_Parent_Rows is left alone, so whoever puts the copy into a list must set it. The matching
// window becomes five units either way, 95 to 105 for a Row_Top of 100.
void O_basic_rep_Row_Info::Assign(const O_basic_rep_Row_Info& source) {
  Active = source.Active;
  Hidden = source.Hidden;
  Color = source.Color;
  FFrom_Top = source.Row_Top - 5;
  FTo_Top = source.Row_Top + 5;
  Row_Top = source.Row_Top;
  Row_Height = source.Row_Height;
  Top = source.Top;
  Height = source.Height;
  F_Elements = source.F_Elements;
  Row_Mark = source.Row_Mark;
  Page_No = source.Page_No;
}

// The font is copied into an object of the row's own, unlike the shared element list. A source
// without a font leaves the font this row already has.
void O_Rep_Row_Info::Assign(const O_basic_rep_Row_Info& source) {
  O_basic_rep_Row_Info::Assign(source);
  const auto* rep_row = dynamic_cast<const O_Rep_Row_Info*>(&source);
  if (rep_row && rep_row->Font) {
    Font = std::make_unique<t_font>();
    Font->assign(*rep_row->Font);
  }
}

O_basic_rep_Row_Info_list::O_basic_rep_Row_Info_list() = default;

O_basic_rep_Row_Info_list::~O_basic_rep_Row_Info_list() {
  clear_data();
}

// Row_No searches the parent list itself, so this is a search within a search; for a row placed in
// a list at a known index, Get_Row_Info is the cheaper way.
O_Rep_Row_Info* O_basic_rep_Row_Info_list::Get_Row_No(int n) const {
  for (int i = 0; i < count(); ++i) {
    if (Get_Row_Info(i)->Row_No() == n) return Get_Row_Info(i);
  }
  return nullptr;
}

O_Rep_Row_Info* O_basic_rep_Row_Info_list::Get_Row_Mark(const std::string& mark) const {
  for (int i = 0; i < count(); ++i) {
    if (Get_Row_Info(i)->Row_Mark == mark) return Get_Row_Info(i);
  }
  return nullptr;
}

// The row goes before the first one with a strictly greater top, so rows with equal tops keep the
// order they came in: adding a top of 20 to 10, 20, 30 puts it third. Later changes of Row_Top do
// not move the row.
void O_basic_rep_Row_Info_list::Add(O_Rep_Row_Info* row) {
  int at = count();
  for (int i = 0; i < count(); ++i) {
    if (Get_Row_Info(i)->Row_Top > row->Row_Top) {
      at = i;
      break;
    }
  }
  if (at == count())
    add(row);
  else
    insert(at, row);
  row->F_Parent_Rows = this;
}

// Only the places in the list change. Each row keeps its Row_Top, which is why the sort exchanges
// the tops itself before calling this.
void O_basic_rep_Row_Info_list::Swap_Rows(int i, int j) {
  if (i == j) return;
  O_Plain_Object* a = get_obj(i);
  set_obj(i, get_obj(j));
  set_obj(j, a);
}

// ---------------------------------------------------------------------------------------------
// Rows block

void O_Rep_Rows_Block::Block_Parent(Element_Band_Hooks* band) {
  F_Block_Parent = band;
  // Without a band, or with a band that has no table, Block_Type and max_lines keep their earlier
  // values.
  if (const Element_Table_Hooks* table = band ? band->Band_Table() : nullptr) {
    Block_Type = T_basic_Rep_Block_Type::rbtTable;
    // At least one line, which also keeps a negative count from turning into a huge number in the
    // unsigned cast.
    max_lines = static_cast<std::uint32_t>(std::max(1, table->Max_Lines()));
  }
}

// Puts the element into the row it names, else into the first row whose window covers its top,
// else into a new row. Then it widens the block, fits the element to the row and links the two
// both ways.
void O_Rep_Rows_Block::Add_Element(O_Element* element) {
  O_Rep_Row_Info* row = element->Row_Info;
  if (row) {
    if (indexof(row) < 0) Add(row);
    // A row made by its producer before any element stood on it takes the first element's place.
    if (row->Row_Top <= 0) {
      row->Row_Top = element->ARect.top;
      row->Row_Height = element->ARect.bottom - element->ARect.top + 1;
    }
  } else {
    const int top = element->ARect.top;
    for (int i = 0; i < count() && !row; ++i) {
      O_Rep_Row_Info* r = Get_Row_Info(i);
      if (r->From_Top() <= top && top <= r->To_Top()) row = r;
    }
    if (!row) {
      row = new O_Rep_Row_Info();
      row->Row_Top = top;
      // Both edges count towards the height: top 100 and bottom 119 make 20. The same rule gives
      // the bottom back below as top + height - 1.
      row->Row_Height = element->ARect.bottom - element->ARect.top + 1;
      row->Page_No = static_cast<int>(page_no);
      Add(row);
    }
  }
  const platform::Rect& r = element->ARect;
  // A rectangle with no extent either way counts as not yet set and is replaced; a union with it
  // would stretch the block to the origin. This runs before the element is fitted to its row, so
  // the block covers the rectangle the element came with.
  if (Block_Rect.right <= Block_Rect.left && Block_Rect.bottom <= Block_Rect.top) {
    Block_Rect = r;
  } else {
    Block_Rect = {std::min(Block_Rect.left, r.left), std::min(Block_Rect.top, r.top),
                  std::max(Block_Rect.right, r.right), std::max(Block_Rect.bottom, r.bottom)};
  }
  // Elements of a row share its top and bottom even if they arrived a few units apart; lines keep
  // their own geometry.
  if (element->Element_Type != T_Element_Type::etLine) {
    element->ARect.top = row->Row_Top;
    element->ARect.bottom = row->Row_Top + row->Row_Height - 1;
  }
  element->Row_Info = row;
  // The producer may have put the element into the row already, so it is added only when missing.
  if (row->Elements().indexof(element) < 0) row->Elements().Add(element);
}

// The first element's adjusted rectangle stands for the whole row; rows without elements cannot be
// hit. Returns the row's index in the block, or -1.
int O_Rep_Rows_Block::get_row_by_position(int xShift, int yShift, int y) const {
  for (int i = 0; i < count(); ++i) {
    const O_Element* first = First_Element(*Get_Row_Info(i));
    if (!first) continue;
    const platform::Rect r = first->AdjustedRect(xShift, yShift);
    if (r.top <= y && y <= r.bottom) return i;
  }
  return -1;
}

// Only the first row found at y is searched, and hidden elements are passed over. Note the
// parameter order, y before x, while Inside takes x first.
O_Element* O_Rep_Rows_Block::get_element_by_position(int xShift, int yShift, int y, int x) const {
  const int i = get_row_by_position(xShift, yShift, y);
  if (i < 0) return nullptr;
  const O_Element_List& elements = Get_Row_Info(i)->Elements();
  for (int k = 0; k < elements.count(); ++k) {
    O_Element* e = elements.GetElement(k);
    if (e->Is_Visible() == LOGIC_TRUE && Inside(e->AdjustedRect(xShift, yShift), x, y)) return e;
  }
  return nullptr;
}

// Hands the row's place and page number down to its elements. Needed after a row has moved or
// received another row's elements, since their rectangles and Row_Info would otherwise still
// describe the old place.
void O_Rep_Rows_Block::Adjust_Row(int i) {
  O_Rep_Row_Info* row = Get_Row_Info(i);
  row->Page_No = static_cast<int>(page_no);
  const O_Element_List& elements = row->Elements();
  for (int k = 0; k < elements.count(); ++k) {
    O_Element* e = elements.GetElement(k);
    e->ARect.top = row->Row_Top;
    e->ARect.bottom = row->Row_Top + row->Row_Height - 1;
    e->Row_Info = row;
  }
}

// Selection sort in place: each position p receives the best of the data rows from p on. Values
// 30, 10, 20 ascending become 10, 30, 20 and then 10, 20, 30.
void O_Rep_Rows_Block::Sort_Rows_by_col_id(const Element_Item_Hooks* column, T_Logic descending) {
  if (count() == 0 || !column) return;
  const O_Element_List& first = Get_Row_Info(0)->Elements();
  // The column's place is looked up in the first row and used for every row, so the rows must list
  // their elements in the same column order. If the first row lacks the column, nothing is sorted.
  int k = -1;
  for (int i = 0; i < first.count() && k < 0; ++i) {
    if (first.GetElement(i)->Parent_Item == column) k = i;
  }
  if (k < 0) return;
  // Numbers must not be compared as text, where "10" comes before "9". Other values are compared
  // in upper case, so case makes no difference.
  const bool by_number = column->Item_Data_Type() == T_Data_Type::IS_NUMBER;
  const bool down = descending == LOGIC_TRUE;
  auto key = [k](const O_Rep_Row_Info* row) -> O_Element* {
    return k < row->Elements().count() ? row->Elements().GetElement(k) : nullptr;
  };
  // Whether a's value beats b's: the smaller wins ascending, the larger descending; ties keep
  // the earlier row.
  auto beats = [&](const O_Element* a, const O_Element* b) {
    if (by_number) {
      const long double x = a->Arabic_Value.AsNum(), y = b->Arabic_Value.AsNum();
      return down ? x > y : x < y;
    }
    const std::string x = Upper_Text(a->Arabic_Value.AsText()), y = Upper_Text(b->Arabic_Value.AsText());
    return down ? x > y : x < y;
  };
  for (int p = 0; p < count(); ++p) {
    // Other rows keep their positions and the data rows move around them. A row too short to have
    // the column is skipped here and as a candidate, so beats never receives a null element.
    if (!Is_Column_Data_Row(*Get_Row_Info(p)) || !key(Get_Row_Info(p))) continue;
    int best = p;
    for (int q = p + 1; q < count(); ++q) {
      if (!Is_Column_Data_Row(*Get_Row_Info(q))) continue;
      const O_Element* candidate = key(Get_Row_Info(q));
      if (candidate && beats(candidate, key(Get_Row_Info(best)))) best = q;
    }
    if (best == p) continue;
    // The tops change hands before the rows do, so each position in the list keeps its top: rows
    // at 100 and 140 trade values, yet the earlier position stays at 100. Adjust_Row then carries
    // the new tops to the elements.
    std::swap(Get_Row_Info(p)->Row_Top, Get_Row_Info(best)->Row_Top);
    Swap_Rows(p, best);
    Adjust_Row(p);
    Adjust_Row(best);
  }
}

O_Rep_Rows_Block_List::~O_Rep_Rows_Block_List() {
  clear_data();
}

// Stops at the first block of the band; O_Rep_Page::Add_Element makes a block only when the band
// has none yet.
void O_Rep_Rows_Block_List::sort_block(const Element_Band_Hooks* band, const Element_Item_Hooks* column,
                                       T_Logic descending) {
  for (int i = 0; i < count(); ++i) {
    if (Get_Item(i)->Block_Parent() == band) {
      Get_Item(i)->Sort_Rows_by_col_id(column, descending);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Page

O_Rep_Page::O_Rep_Page() = default;

O_Rep_Page::~O_Rep_Page() = default;

// F_Index is only a hint, used when the list really has this page at that index; otherwise the
// list is searched. A page outside any list reports 0.
int O_Rep_Page::Page_No() const {
  if (!F_Parent_List) return 0;
  if (F_Index >= 0 && F_Index < F_Parent_List->count() && F_Parent_List->get_obj(F_Index) == this) return F_Index;
  return F_Parent_List->indexof(this);
}

// Takes over the element: the page's element list keeps it, while the graphics list or the row
// refers to the same object. The returned pointer is for use, not for freeing.
O_Element* O_Rep_Page::Add_Element(std::unique_ptr<O_Element> owned) {
  O_Element* element = owned.release();
  // Marks any earlier record as out of date, so the page is written anew when it is next packed.
  F_Changed = true;
  const int page_no = Page_No();
  if (Is_Graphic(*element)) {
    F_Graphics_Element_List.Add_New(element);
  } else {
    // Elements without an item, or whose item has no band, share the one block with a null parent.
    Element_Band_Hooks* band = element->Parent_Item ? element->Parent_Item->Element_Block() : nullptr;
    O_Rep_Rows_Block* block = Get_Rows_Block(band);
    if (!block) {
      block = new O_Rep_Rows_Block();
      block->Block_Parent(band);
      block->page_no = static_cast<std::uint32_t>(page_no);
      if (band) {
        // The block starts with the band's full rectangle and elements can only widen it; without
        // a band the first element sets it.
        block->Block_Rect = platform::Rect::from_bounds(band->Actual_Left(), band->Actual_Top(), band->Band_Width(),
                                                        band->Band_Height());
      }
      Blocks_Elemets.Add(block);
    }
    block->Add_Element(element);
  }
  Element_List.Add_New(element);
  element->Page_No(static_cast<std::uint32_t>(page_no));
  return element;
}

O_Rep_Rows_Block* O_Rep_Page::Get_Rows_Block(const Element_Band_Hooks* band) const {
  for (int i = 0; i < Blocks_Elemets.count(); ++i) {
    if (Blocks_Elemets.Get_Item(i)->Block_Parent() == band) return Blocks_Elemets.Get_Item(i);
  }
  return nullptr;
}

O_Rep_Row_Info* O_Rep_Page::Get_Row_Block(const Element_Band_Hooks* band, int row_no) const {
  const O_Rep_Rows_Block* block = Get_Rows_Block(band);
  return block ? block->Get_Row_No(row_no) : nullptr;
}

O_Rep_Row_Info* O_Rep_Page::Get_Row_By_Top(int top) const {
  for (int b = 0; b < Blocks_Elemets.count(); ++b) {
    const O_Rep_Rows_Block* block = Blocks_Elemets.Get_Item(b);
    for (int i = 0; i < block->count(); ++i) {
      O_Rep_Row_Info* row = block->Get_Row_Info(i);
      if (row->Row_Top <= top && top <= row->Row_Top + row->Row_Height) return row;
    }
  }
  return nullptr;
}

O_Element* O_Rep_Page::get_element_by_position(int xShift, int yShift, int y, int x) const {
  for (int b = 0; b < Blocks_Elemets.count(); ++b) {
    if (O_Element* e = Blocks_Elemets.Get_Item(b)->get_element_by_position(xShift, yShift, y, x)) return e;
  }
  return nullptr;
}

// The name is compared without regard to case. Elements with no item have no column name and are
// skipped before the item is used.
O_Element* O_Rep_Page::Get_Element_By_Col_Name(int row_no, const std::string& name) const {
  const std::string key = Upper_Text(name);
  for (int i = 0; i < Element_List.count(); ++i) {
    O_Element* e = Element_List.GetElement(i);
    if (e->Parent_Item && e->Row_No() == row_no && Upper_Text(e->Parent_Item->Item_Name()) == key) return e;
  }
  return nullptr;
}

// Collects the rows of all blocks from top to bottom; the stable sort keeps rows with equal tops
// in block order. The page still owns the rows, and the pointers go stale once it is packed.
std::vector<O_Rep_Row_Info*> O_Rep_Page::Get_Page_Rows() const {
  std::vector<O_Rep_Row_Info*> rows;
  for (int b = 0; b < Blocks_Elemets.count(); ++b) {
    const O_Rep_Rows_Block* block = Blocks_Elemets.Get_Item(b);
    for (int i = 0; i < block->count(); ++i) rows.push_back(block->Get_Row_Info(i));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const O_Rep_Row_Info* a, const O_Rep_Row_Info* b) { return a->Row_Top < b->Row_Top; });
  return rows;
}

// Needed after rows have exchanged elements between pages. Every page involved must be refilled,
// or an element would be listed by its old page as well as its new one, or by none. Page numbers
// are set again because elements may have come from elsewhere.
void O_Rep_Page::refill_element_list() {
  // The page keeps owning exactly the elements its rows and graphics hold: the list is emptied
  // without freeing and filled again.
  Element_List.clear();
  const auto page_no = static_cast<std::uint32_t>(Page_No());
  for (int b = 0; b < Blocks_Elemets.count(); ++b) {
    const O_Rep_Rows_Block* block = Blocks_Elemets.Get_Item(b);
    for (int i = 0; i < block->count(); ++i) {
      const O_Element_List& elements = block->Get_Row_Info(i)->Elements();
      for (int k = 0; k < elements.count(); ++k) {
        elements.GetElement(k)->Page_No(page_no);
        Element_List.Add(elements.GetElement(k));
      }
    }
  }
  for (int i = 0; i < F_Graphics_Element_List.count(); ++i) Element_List.Add(F_Graphics_Element_List.GetElement(i));
}

// Later drawing covers earlier drawing, so the order matters: the background on a printer only,
// then graphics, then row elements, then the lines held in rows, which would otherwise lie under
// elements painted after them.
void O_Rep_Page::Paint_Page(platform::Canvas& canvas, int xShift, int yShift, double hRatio, double vRatio,
                            T_Printing_Device device) const {
  Element_Paint_Scope scope;
  if (device == T_Printing_Device::pdPrinter) {
    const platform::Bitmap& background = Background_Picture("ZYLBGR");
    if (!background.empty()) {
      const platform::Size size = canvas.device_size();
      canvas.stretch_draw({0, 0, size.width, size.height}, background);
    }
  }
  for (int i = 0; i < F_Graphics_Element_List.count(); ++i)
    F_Graphics_Element_List.GetElement(i)->Paint_Element(canvas, xShift, yShift, hRatio, vRatio, device);
  for (int b = 0; b < Blocks_Elemets.count(); ++b) {
    const O_Rep_Rows_Block* block = Blocks_Elemets.Get_Item(b);
    for (int i = 0; i < block->count(); ++i) {
      const O_Element_List& elements = block->Get_Row_Info(i)->Elements();
      for (int k = 0; k < elements.count(); ++k)
        elements.GetElement(k)->Paint_Element(canvas, xShift, yShift, hRatio, vRatio, device);
    }
  }
  // Page lines: lines held in rows once more, and on the screen a light separator under the rows
  // of bands that draw no horizontal lines of their own.
  for (int b = 0; b < Blocks_Elemets.count(); ++b) {
    const O_Rep_Rows_Block* block = Blocks_Elemets.Get_Item(b);
    const Element_Table_Hooks* table = block->Block_Parent() ? block->Block_Parent()->Band_Table() : nullptr;
    const bool separators = device == T_Printing_Device::pdScreen &&
                            (!table || !table->Is_Placed_Table() || table->Hor_Lines() == LOGIC_FALSE);
    for (int i = 0; i < block->count(); ++i) {
      const O_Rep_Row_Info* row = block->Get_Row_Info(i);
      const O_Element_List& elements = row->Elements();
      for (int k = 0; k < elements.count(); ++k) {
        O_Element* e = elements.GetElement(k);
        if (e->Element_Type == T_Element_Type::etLine) e->Paint_Element(canvas, xShift, yShift, hRatio, vRatio, device);
      }
      if (separators)
        Draw_Line_Color(canvas, {0, row->Row_Top}, {2000, row->Row_Top}, static_cast<platform::Color>(Row_Separator_Color));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Page list

// Pages a list keeps whole besides those it always keeps: a preview, a search or a writer going
// through the pages in order asks for one page at a time.
constexpr int kLive_Pages = 8;

O_Rep_Page_List::O_Rep_Page_List() : F_Live_Budget(kLive_Pages) {}

O_Rep_Page_List::~O_Rep_Page_List() {
  clear_data();
}

// F_Whole and F_Held hold plain pointers to the pages, so they are emptied before the base list
// lets the pages go. The final state is reset too, so that pages added later start as changeable
// again. The page budget stays as set.
void O_Rep_Page_List::clear_data() {
  F_Whole.clear();
  F_Held.clear();
  F_Store.reset();
  F_Final = false;
  F_Final_Text = nullptr;
  O_List::clear_data();
}

// Though const, this may unpack the page and write out others. The page object itself stays, but a
// caller that holds rows or elements of one page while asking for many others must protect it with
// Hold or Keep_All. With a budget of 0 a whole page is returned without being noted.
O_Rep_Page* O_Rep_Page_List::Get_Item(int i) const {
  auto* page = static_cast<O_Rep_Page*>(get_obj(i));
  if (F_Live_Budget > 0 || page->F_Packed) Touch(page);
  return page;
}

void O_Rep_Page_List::Add(O_Rep_Page* page) {
  add(page);
  page->F_Parent_List = this;
  page->F_Index = indexof(page);
  Touch(page);
}

O_Rep_Page* O_Rep_Page_List::Add_New_Page() {
  auto* page = new O_Rep_Page();
  add(page);
  page->F_Parent_List = this;
  // The page was appended, so its index is known without the search Add makes.
  page->F_Index = count() - 1;
  Touch(page);
  return page;
}

// Zero, or a negative number taken as zero, means no limit: nothing more is written out, though
// packed pages are still restored when asked for. Pages used during that time are not noted in
// F_Whole and count only once they are asked for again.
void O_Rep_Page_List::Live_Pages(int n) {
  F_Live_Budget = std::max(0, n);
  Write_Out_Beyond_Budget();
}

// Keeps the page whole until Release is called for the same element. Holds are not counted: a
// second Hold replaces the first, and one Release ends both. False when the page number is out of
// range or the page lacks the element.
bool O_Rep_Page_List::Hold(const O_Element* element, int page) {
  if (page < 0 || page >= count()) return false;
  O_Rep_Page* held = Get_Item(page);
  // Compared by address only: the element may already be gone.
  for (int i = held->Element_List.count() - 1; i >= 0; --i)
    if (held->Element_List.get_obj(i) == element) {
      F_Held[element] = held;
      held->Changed();  // the element is changed again later, while the page is kept
      return true;
    }
  return false;
}

// Writes nothing out itself; the page merely becomes movable for a later pass.
void O_Rep_Page_List::Release(const O_Element* element) {
  F_Held.erase(element);
}

// Reads the pages with get_obj, because Get_Item would unpack them while counting.
int O_Rep_Page_List::Whole_Pages() const {
  int n = 0;
  for (int i = 0; i < count(); ++i) n += static_cast<const O_Rep_Page*>(get_obj(i))->F_Packed ? 0 : 1;
  return n;
}

// A page is kept while Keep_All is in force, while it is the last page, while it is the shown one,
// or while an element on it is held. The shown number is read through its pointer at each call, so
// a change takes effect without notice. The list must not be empty.
bool O_Rep_Page_List::Kept(const O_Rep_Page* page) const {
  if (F_Keep_All > 0 || get_obj(count() - 1) == page) return true;
  if (F_Shown != nullptr && *F_Shown >= 0 && *F_Shown < count() && get_obj(*F_Shown) == page) return true;
  for (const auto& [element, held] : F_Held)
    if (held == page) return true;
  return false;
}

// Whole pages get their text now and are marked for writing; packed ones get it in Touch when next
// restored, which avoids unpacking the entire report here.
void O_Rep_Page_List::Final_Page_Texts(std::function<void(O_Rep_Page&)> set) {
  F_Final = true;
  F_Final_Text = std::move(set);
  if (!F_Final_Text) return;
  for (int i = 0; i < count(); ++i) {
    auto* page = static_cast<O_Rep_Page*>(get_obj(i));
    if (page->F_Packed) continue;
    F_Final_Text(*page);
    page->Changed();
  }
}

// Until the report is final, a restored page is taken as changed, since the caller may alter it
// through the pointer. After that its old record stays good, and only a record written without the
// final text needs the text set again.
void O_Rep_Page_List::Touch(O_Rep_Page* page) const {
  if (page->F_Packed) {
    F_Store->Unpack(*page);
    if (!F_Final)
      page->Changed();
    else if (F_Final_Text && !page->F_Final_Text_Kept)
      F_Final_Text(*page);  // the same text each time: the page need not be written again for it
  }
  // A page that cannot be packed is not tracked, so it takes no room in the budget.
  if (F_Live_Budget == 0 || page->F_Stays) return;
  // Repeated requests for the same page end here without a search. Otherwise the page moves to the
  // back, which keeps F_Whole ordered from longest unused to latest used.
  if (!F_Whole.empty() && F_Whole.back() == page) return;
  if (const auto at = std::find(F_Whole.begin(), F_Whole.end(), page); at != F_Whole.end()) F_Whole.erase(at);
  F_Whole.push_back(page);
  Write_Out_Beyond_Budget();
}

// Packs the longest unused pages until no more than the budget remain, not counting kept ones.
// With a budget of 8 and ten tracked pages, one of them kept, nine are movable and one goes. As
// the budget here is at least 1, the page just touched, at the back, is never the one packed.
void O_Rep_Page_List::Write_Out_Beyond_Budget() const {
  if (F_Live_Budget == 0 || F_Keep_All > 0) return;
  int movable = 0;
  for (const O_Rep_Page* page : F_Whole) movable += Kept(page) ? 0 : 1;
  for (std::size_t i = 0; movable > F_Live_Budget && i < F_Whole.size();) {
    O_Rep_Page* page = F_Whole[i];
    if (Kept(page)) {
      ++i;
      continue;
    }
    if (F_Store == nullptr) F_Store = std::make_unique<O_Page_Store>();
    // Read before Pack, which gives a page its record: only a record written now, with the text
    // already set, holds the final text. A page Pack refuses is marked to stay and leaves the
    // tracking.
    const bool writes = page->F_Changed || page->F_Record_Offset < 0;
    if (!F_Store->Pack(*page))
      page->F_Stays = true;
    else if (writes && F_Final_Text)
      page->F_Final_Text_Kept = true;
    // The next page slides into index i, so i does not advance.
    F_Whole.erase(F_Whole.begin() + static_cast<std::ptrdiff_t>(i));
    --movable;
  }
}

// Here n is the highest page index wanted, not a count: 3 on an empty list makes four pages, 0 to
// 3. Pages are never removed.
void O_Rep_Page_List::Set_Pages_Count(int n) {
  while (count() - 1 < n) Add_New_Page();
}

// Missing pages up to page_no are made first. For a negative number the result is null and the
// element is freed with its pointer.
O_Element* O_Rep_Page_List::Add_Element(int page_no, std::unique_ptr<O_Element> element) {
  if (page_no < 0) return nullptr;
  Set_Pages_Count(page_no);
  return Get_Item(page_no)->Add_Element(std::move(element));
}

// Sorts a table as one run of rows across pages while the row positions stay put. If page A holds
// 30 and 10 and page B holds 20, ascending order leaves 10 and 20 on A and 30 on B.
void O_Rep_Page_List::sort_table_pages(const Element_Band_Hooks* table, const Element_Item_Hooks* column,
                                       T_Logic descending) {
  // One row position in report order; places[i] receives the elements of the i-th sorted copy.
  struct Place {
    O_Rep_Page* page;
    O_Rep_Rows_Block* block;
    O_Rep_Row_Info* row;
  };
  // Rows change pages: every page stays whole meanwhile (afterwards a page whose elements sit in
  // another page's rows stays whole for good).
  const Keep_All keep(*this);
  std::vector<Place> places;
  O_Rep_Rows_Block sorted;  // owns the copies; the copies share the rows' element lists
  for (int p = 0; p < count(); ++p) {
    O_Rep_Page* page = Get_Item(p);
    O_Rep_Rows_Block* block = page->Get_Rows_Block(table);
    if (!block) continue;
    for (int i = 0; i < block->count(); ++i) {
      O_Rep_Row_Info* row = block->Get_Row_Info(i);
      if (!Is_Column_Data_Row(*row)) continue;
      places.push_back({page, block, row});
      auto* copy = new O_Rep_Row_Info();
      copy->Assign(*row);
      // Plain add keeps page order. Add would order by Row_Top and mix the pages, since tops start
      // over on each page. It would also set the parent, which is done by hand below.
      sorted.add(copy);
      copy->F_Parent_Rows = &sorted;
    }
  }
  if (places.empty()) return;
  sorted.Sort_Rows_by_col_id(column, descending);
  std::vector<O_Rep_Page*> changed;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& place = places[i];
    place.row->Take_Elements(*sorted.Get_Row_Info(static_cast<int>(i)));
    // The real row keeps its own top, height and page, and gives them to its new elements. This
    // also points Row_Info back at the real row: the sort left it on copies that vanish with
    // sorted.
    place.block->Adjust_Row(place.block->indexof(place.row));
    if (std::find(changed.begin(), changed.end(), place.page) == changed.end()) changed.push_back(place.page);
  }
  // Only after every row has its new elements, since a page refilled earlier could miss elements
  // that arrive later.
  for (O_Rep_Page* page : changed) {
    page->refill_element_list();
    page->Changed();
  }
}

}  // namespace zyl
