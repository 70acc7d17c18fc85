/*
 * Parks the contents of a data-entry form in memory and puts them back later. A snapshot is a tree
 * of form, grid, column and control images, matched to the live components by upper-cased name. A
 * new record is restored from the image alone; an existing one is first loaded again through its
 * key and the parked entries are laid over it. O_Forms_data_Image owns and numbers the snapshots,
 * and a successful retrieval uses one up. Two modal dialogs serve the user: one asks for a
 * caption, the other restores or deletes a snapshot.
 */
#include "forms/form_snapshots.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "forms/data_form.h"
#include "forms/dialog_place.h"
#include "forms/form_props.h"
#include "forms/saved_keys.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/edits.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"

namespace zyl {

namespace {

// The key under which images are stored and found. The component name wins over the ID, whereas
// Ctrl_Id in form_rows.cpp prefers the ID, so the two keys are not interchangeable.
std::string Upper_Name(const platform::Component& c, std::string_view id) {
  return Upper_Text(Trim_Text(c.name().empty() ? std::string(id) : c.name()));
}

template <class List>
auto* Find_By_Id(const List& list, std::string_view id) {
  // Only the wanted id is normalized here; the stored F_Id already went through Upper_Name. The
  // first match wins, so names must be unique within one form or grid.
  const std::string wanted = Upper_Text(Trim_Text(id));
  for (const auto& item : list)
    if (item->F_Id == wanted) return item.get();
  return static_cast<decltype(list.front().get())>(nullptr);
}

// A box the user cannot change on the record as it was loaded (shown only, hidden, or a flag the form
// sets from the row and keeps disabled, such as a voucher's "Posted"): it holds nothing of his.
bool Not_Typed_Into(const O_Control& c) {
  switch (c.Ctrl_Mode()) {
    case T_Control_Mode::CONTROL_IS_DISPLAYED:
    case T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP:
    case T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED:
    case T_Control_Mode::CONTROL_IS_HIDDEN:
      return true;
    default:
      break;
  }
  // The control can be enabled while the edit inside it is not, so both are asked; without an
  // inner edit the control's own flag decides.
  const platform::WinControl* input = c.Edit_Ctrl();
  return !c.enabled() || (input != nullptr && !input->enabled());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Controls

void O_Control_data_Image::Copy2Image(O_Control& control) {
  F_Id = Upper_Name(control, control.ID());
  F_Swap_AValue.Assign(control.Get_Swap_Value(T_Language::ARABIC));
  F_Swap_LValue.Assign(control.Get_Swap_Value(T_Language::LATIN));
  F_AValue.Assign(control.Get_Buffer(T_Language::ARABIC));
  F_LValue.Assign(control.Get_Buffer(T_Language::LATIN));
  F_Old_Value.Assign(&control.Old_Value());
  F_Ctrl_Mode = control.Ctrl_Mode();
}

// The mode is optional because a reloaded record must keep the modes its load has just set; only a
// new record takes them from the image.
void O_Control_data_Image::Copy_From_Image(O_Control& control, bool with_mode) const {
  if (O_Value* v = control.Get_Swap_Value(T_Language::ARABIC)) v->Assign(&F_Swap_AValue);
  if (O_Value* v = control.Get_Swap_Value(T_Language::LATIN)) v->Assign(&F_Swap_LValue);
  if (O_Value* v = control.Get_Buffer(T_Language::ARABIC)) v->Assign(&F_AValue);
  if (O_Value* v = control.Get_Buffer(T_Language::LATIN)) v->Assign(&F_LValue);
  control.Old_Value().Assign(&F_Old_Value);
  if (with_mode) control.Ctrl_Mode(F_Ctrl_Mode);
  // Shown in the control's language of now, which may differ from the one at parking time; the
  // buffers of both languages have been restored by then.
  control.Buffer2Screen(control.Language());
}

O_Control_data_Image* O_Controls_data_Image::Get_By_Id(std::string_view id) const { return Find_By_Id(items, id); }

// ---------------------------------------------------------------------------------------------
// Grids

void O_Column_data_Image::Copy2Image(O_Column& column) {
  F_Id = Upper_Name(column, column.ID());
  // Deleted cells are parked beside the live ones, and the grid image does the same for the row
  // info; cells and row info have to be restored together so that they describe the same rows.
  FCells_data.Assign(column.Cells_data());
  FSwap_Cells_data.Assign(column.Swap_Cells_data());
  FDeleted_Cells_data.Assign(column.Deleted_Cells_data());
  FSwap_Deleted_Cells_data.Assign(column.Swap_Deleted_Cells_data());
  F_Col_Mode = column.Ctrl_Mode();
}

void O_Column_data_Image::Copy_From_Image(O_Column& column) const {
  column.Cells_data().Assign(FCells_data);
  column.Swap_Cells_data().Assign(FSwap_Cells_data);
  column.Deleted_Cells_data().Assign(FDeleted_Cells_data);
  column.Swap_Deleted_Cells_data().Assign(FSwap_Deleted_Cells_data);
  column.Ctrl_Mode(F_Col_Mode);
}

O_Column_data_Image* O_Columns_Data_Image::Get_By_Id(std::string_view id) const { return Find_By_Id(items, id); }

void O_Grid_data_Image::Copy2Image(O_Custom_Grid& grid) {
  F_Id = Upper_Name(grid, grid.ID());
  for (O_Column* c : grid.Cols().Items()) {
    if (c == nullptr) continue;
    // An image that already exists for the column is refilled, so copying into the same grid image
    // again does not add duplicates.
    O_Column_data_Image* image = F_Columns_Data_Image.Get_By_Id(c->name().empty() ? c->ID() : c->name());
    if (image == nullptr)
      image = F_Columns_Data_Image.items.emplace_back(std::make_unique<O_Column_data_Image>()).get();
    image->Copy2Image(*c);
  }
  F_Rows_Info.Assign(grid.Rows_Info());
  F_Deleted_Rows_Info.Assign(grid.Deleted_Rows_Info());
  F_Current_Col = grid.Current_Col();
  F_Current_Row = grid.Current_Row();
}

void O_Grid_data_Image::Copy_From_Image(O_Custom_Grid& grid) const {
  // Matching goes from the live columns to the images: a column without an image is left as it is,
  // and an image without a column is ignored.
  for (O_Column* c : grid.Cols().Items())
    if (c)
      if (const O_Column_data_Image* image = F_Columns_Data_Image.Get_By_Id(c->name().empty() ? c->ID() : c->name()))
        image->Copy_From_Image(*c);
  grid.Rows_Info().Assign(F_Rows_Info);
  grid.Deleted_Rows_Info().Assign(F_Deleted_Rows_Info);
  grid.invalidate();
  // Comes last, because the parked position refers to the restored rows and not to those the grid
  // held before.
  grid.Go_To_Location(F_Current_Col, F_Current_Row);
}

O_Grid_data_Image* O_Grids_data_Image::Get_By_Id(std::string_view id) const { return Find_By_Id(items, id); }

// ---------------------------------------------------------------------------------------------
// The form

void O_Form_Data_Image::Copy2Image(O_Form& form) {
  F_RecExist = form.RecExist();
  F_Record_Key = form.Record_Key();
  // For a new record the fields stay empty, which also drops what an earlier copy into this image
  // left behind.
  F_Loaded_Flds.clear_data();
  if (F_RecExist == LOGIC_TRUE) F_Loaded_Flds.Add_Flds(form.Current_Flds());
  // The active control may be an inner edit, so the data control it belongs to is looked up; with
  // none, the name stays empty and the restore sets no focus.
  O_Control* focused = Data_Control_Of(form.active_control());
  F_ActiveControl = focused ? Upper_Name(*focused, focused->ID()) : std::string();
  O_Controls& controls = form.Form_Controls();
  for (int i = 0; i < controls.count(); ++i)
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(controls.Get_Index(i))) {
      O_Grid_data_Image* image = F_Grids_Data_Image.Get_By_Id(Upper_Name(*grid, grid->ID()));
      if (image == nullptr) image = F_Grids_Data_Image.items.emplace_back(std::make_unique<O_Grid_data_Image>()).get();
      image->Copy2Image(*grid);
    }
  for (int i = 0; i < controls.count(); ++i) {
    O_Control* c = controls.Get_Index(i);
    if (c == nullptr || dynamic_cast<O_Custom_Grid*>(c)) continue;
    O_Control_data_Image* image = F_Controls_Data_Image.Get_By_Id(Upper_Name(*c, c->ID()));
    if (image == nullptr) image = F_Controls_Data_Image.items.emplace_back(std::make_unique<O_Control_data_Image>()).get();
    image->Copy2Image(*c);
  }
}

// Returns 0, or DATA_NOT_EXIST when an existing record cannot be loaded again. The order matters:
// the load comes first, because it fills the form and would overwrite parked values restored
// before it.
T_Result O_Form_Data_Image::Copy_From_Image(O_Form& form) const {
  const bool existing = F_RecExist == LOGIC_TRUE;
  if (existing) {
    // The key typed back and validated as the user's typing validates it: the record is loaded as
    // it is stored now, with whatever holds it read-only.
    const std::vector<O_Control*> keys = form.Form_Key_Controls();
    // Without key controls there is no way to load the record again, so this gives up before
    // touching the form.
    if (keys.empty()) return DATA_NOT_EXIST;
    for (O_Control* key : keys)
      if (const O_Control_data_Image* image = F_Controls_Data_Image.Get_By_Id(Upper_Name(*key, key->ID())))
        image->Copy_From_Image(*key, false);
    // With a key of several parts, say branch and number, both boxes are filled first and only the
    // last one is validated, when the whole key is in place.
    O_Control* key = keys.back();
    if (key->F_Validate_key == LOGIC_TRUE)
      key->Force_DoValidate();
    else
      form.Valid_Id(*key);
    // The record may have been deleted since it was parked, or the load may have ended on another
    // key. The form is cleared so that parked entries are not laid over the wrong record.
    if (form.RecExist() != LOGIC_TRUE || form.Record_Key() != F_Record_Key) {
      form.Clear_Form();
      return DATA_NOT_EXIST;
    }
  }
  O_Controls& controls = form.Form_Controls();
  O_Control* focus = nullptr;
  for (int i = 0; i < controls.count(); ++i)
    if (auto* grid = dynamic_cast<O_Custom_Grid*>(controls.Get_Index(i)))
      if (const O_Grid_data_Image* image = F_Grids_Data_Image.Get_By_Id(Upper_Name(*grid, grid->ID()))) {
        // An existing record's columns keep the modes its load gave them, as its boxes do.
        std::vector<std::pair<O_Column*, T_Control_Mode>> loaded_modes;
        // Restoring a column also sets its parked mode, so the modes given by the load are noted
        // before and put back after. For a new record the list stays empty and the parked modes
        // stand.
        if (existing)
          for (O_Column* col : grid->Cols().Items())
            if (col) loaded_modes.emplace_back(col, col->Ctrl_Mode());
        image->Copy_From_Image(*grid);
        for (const auto& [col, mode] : loaded_modes) col->Ctrl_Mode(mode);
      }
  for (int i = 0; i < controls.count(); ++i) {
    O_Control* c = controls.Get_Index(i);
    if (c == nullptr || dynamic_cast<O_Custom_Grid*>(c)) continue;
    const std::string id = Upper_Name(*c, c->ID());
    // An existing record's boxes keep the modes its load gave them (a posted voucher's stay shown only),
    // and those the user cannot change keep what the load shows (posted since it was parked: "Posted").
    if (existing && Not_Typed_Into(*c)) {
      // The box keeps its loaded value but may still get the focus back; can_focus decides at the
      // end.
      if (!F_ActiveControl.empty() && id == F_ActiveControl) focus = c;
      continue;
    }
    if (const O_Control_data_Image* image = F_Controls_Data_Image.Get_By_Id(id)) image->Copy_From_Image(*c, !existing);
    if (!F_ActiveControl.empty() && id == F_ActiveControl) focus = c;
  }
  if (existing) {
    // The load above left the fields as stored now; those from before the parking replace them, so
    // they are again the ones the user's entries started from. The exists flag and the key were
    // already set by the load.
    form.Current_Flds(F_Loaded_Flds);
  } else {
    // No load ran for a new record, so its flag and key come straight from the image.
    form.RecExist(F_RecExist);
    form.Record_Key(F_Record_Key);
  }
  if (focus && focus->can_focus()) focus->set_focus();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The list

O_Form_Data_Image* O_Forms_data_Image::Get_Item(int index) const {
  // An index out of range gives null.
  return index >= 0 && index < count() ? items[static_cast<std::size_t>(index)].get() : nullptr;
}

// Gives the lowest free number from 1 up: with snapshots 1 and 3 parked, the next is 2. It is
// still appended to the list, so list position and order number can differ.
int O_Forms_data_Image::Get_Form_Order() const {
  for (int order = 1;; ++order)
    if (Get_By_Order(order) == nullptr) return order;
}

// The list owns the image; the returned pointer is good until that snapshot is removed or
// retrieved.
O_Form_Data_Image* O_Forms_data_Image::Add_Form(O_Form& form, std::string_view acaption, std::string_view lcaption) {
  auto image = std::make_unique<O_Form_Data_Image>();
  image->F_Order = Get_Form_Order();
  image->Copy2Image(form);
  std::string a = Trim_Text(acaption), l = Trim_Text(lcaption);
  // Two blank captions become the order number, so snapshot 2 is listed as "2"; a single blank one
  // takes the text of the other language.
  if (a.empty() && l.empty()) a = l = std::to_string(image->F_Order);
  if (a.empty()) a = l;
  if (l.empty()) l = a;
  image->F_ACaption = a;
  image->F_LCaption = l;
  return items.emplace_back(std::move(image)).get();
}

O_Form_Data_Image* O_Forms_data_Image::Get_By_Order(int order) const {
  for (const auto& i : items)
    if (i->F_Order == order) return i.get();
  return nullptr;
}

// Compares exactly and returns the first match; captions are not kept unique, so the order number
// is the reliable handle.
O_Form_Data_Image* O_Forms_data_Image::Get_By_Caption(T_Language language, std::string_view caption) const {
  for (const auto& i : items)
    if ((language == T_Language::ARABIC ? i->F_ACaption : i->F_LCaption) == caption) return i.get();
  return nullptr;
}

void O_Forms_data_Image::Remove_Form_Image(int order) {
  items.erase(std::remove_if(items.begin(), items.end(), [order](const auto& i) { return i->F_Order == order; }),
              items.end());
}

// An unknown order leaves the form untouched. Otherwise the form is cleared first, so a control
// without an image ends up empty instead of keeping the previous record's value.
bool O_Forms_data_Image::Retrieve_Form(O_Form& form, int order) {
  const O_Form_Data_Image* image = Get_By_Order(order);
  if (image == nullptr) return false;
  form.Clear_Form();
  // On failure the error is shown and the snapshot stays in the list, so the entries are not lost.
  if (const T_Result r = image->Copy_From_Image(form); r != 0) {
    form.Execute_Error(r);
    return false;
  }
  // Destroys the object that image points to, so image must not be used after this.
  Remove_Form_Image(order);
  return true;
}

// The three lists run parallel: the same index in each belongs to the same snapshot.
void O_Forms_data_Image::Get_Forms_List(T_Strings& orders, T_Strings& acaptions, T_Strings& lcaptions) const {
  for (const auto& i : items) {
    orders.push_back(std::to_string(i->F_Order));
    acaptions.push_back(i->F_ACaption);
    lcaptions.push_back(i->F_LCaption);
  }
}

// ---------------------------------------------------------------------------------------------
// The chooser

TGet_Form_Data_Image::TGet_Form_Data_Image(platform::Component* owner) : o_preForm(owner) {
  set_name("GET_FORM_DATA_IMAGE");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("GET_FORM_DATA_IMAGE");
  // Choose_Form_Data_Snapshot keeps the chooser as a local variable, so closing must not release
  // it.
  prop->release_On_Close = false;
  prop->Confirm_Close = LOGIC_FALSE;
  System_Form(LOGIC_TRUE);
  // Lets the form see keys while the list has the focus, which key_up needs for Return.
  set_key_preview(true);
  f_items = new O_ListBox(this);
  f_items->set_name("Items_List");
  f_items->ID("Items_List");
  f_items->set_parent(this);
  f_items->set_bounds(4, 8, 240, 165);
  f_items->F_Saved2Disk = false;
  f_items->ListBox()->on_dbl_click = [this](platform::Component&) { OK_BtnClick(); };
  const auto button = [this](const char* name, int left, std::function<void()> run) {
    auto* b = new platform::PushButton(this);
    b->set_name(name);
    b->set_parent(this);
    b->set_bounds(left, 182, 72, 25);
    // The handler holds its own copy of run, because the helper's parameter is gone by the time of
    // a click.
    b->on_click = [run](platform::Component&) { run(); };
    return b;
  };
  f_ok = button("OK_Btn", 8, [this] { OK_BtnClick(); });
  f_cancel = button("O_UserBtn1", 88, [this] {
    OK_Close = LOGIC_FALSE;
    set_modal_result(platform::mrCancel);
  });
  // Escape closes the chooser without a change, as its Cancel button does.
  f_cancel->set_cancel(true);
  f_del = button("Del_Btn", 168, [this] { Del_BtnClick(); });
  set_client_size(248, 214);
  Register_Controls();
  Title().Assign("إختيار بيانات", "Choose Form Data");
  // Sets the texts and places of the three buttons, so it can run only after they have been
  // created.
  Take_Language();
}

void TGet_Form_Data_Image::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  f_ok->set_text(arabic ? "م&وافق" : "&OK");
  f_cancel->set_text(arabic ? "&إغلاق" : "&Cancel");
  f_del->set_text(arabic ? "م&سح" : "&Delete");
  // A direction of 0 is right to left. OK and Delete then trade places, 8 and 168, which mirror
  // each other in the client width: 248 - 72 - 8 = 168. Cancel stays in the middle at 88.
  const bool rtl = Lang_Direction(Language()) == 0;
  f_ok->set_left(rtl ? 168 : 8);
  f_del->set_left(rtl ? 8 : 168);
}

void TGet_Form_Data_Image::Fill_List() {
  f_items->Clear_list();
  if (Images_Data == nullptr) return;
  T_Strings orders, acaptions, lcaptions;
  Images_Data->Get_Forms_List(orders, acaptions, lcaptions);
  // The order number is handed over with the captions so that Chosen_Order can read it back from
  // the chosen item.
  for (std::size_t i = 0; i < orders.size(); ++i) f_items->Add_raw_element(orders[i], orders[i], acaptions[i], lcaptions[i]);
  f_items->Refresh_Lists();
}

// With nothing selected the first item counts as chosen, for OK and Delete alike. Callers check
// that the list is not empty first.
int TGet_Form_Data_Image::Chosen_Order() const {
  int i = f_items->Selected_Item();
  if (i < 0) i = 0;
  return static_cast<int>(Str2Num(f_items->Get_Buffer_Item(i)));
}

void TGet_Form_Data_Image::OK_BtnClick() {
  if (f_items->Items_Count() > 0 && Form && Images_Data) {
    Images_Data->Retrieve_Form(*Form, Chosen_Order());
    OK_Close = LOGIC_TRUE;
  }
  set_modal_result(platform::mrOk);
}

// Closes the chooser after the deletion, so the list, which is not refilled, does not go on
// showing the removed snapshot.
void TGet_Form_Data_Image::Del_BtnClick() {
  if (f_items->Items_Count() > 0 && Images_Data) Images_Data->Remove_Form_Image(Chosen_Order());
  set_modal_result(platform::mrOk);
}

void TGet_Form_Data_Image::key_up(std::uint16_t& key, platform::ShiftState shift) {
  if (key == platform::vk::kReturn) {
    // Zeroing the key marks it as used; Return does not reach the base form.
    key = 0;
    OK_BtnClick();
    return;
  }
  o_preForm::key_up(key, shift);
}

void Save_Form_Data_Snapshot(O_Form& form, O_Forms_data_Image& images) {
  TRep_Config_Caption dialog(nullptr, form.Language());
  dialog.Rep_Config_Caption_Ctrl->set_max_length(40);
  dialog.set_position(platform::Position::poDesigned);
  Place_Dialog_Over(dialog, form);
  dialog.show_modal();
  if (dialog.Accepted != LOGIC_TRUE) return;
  const std::string caption = dialog.Rep_Config_Caption_Ctrl->text();
  // The one text typed serves both languages; when it is blank, Add_Form puts the order number in
  // its place.
  images.Add_Form(form, caption, caption);
}

void Choose_Form_Data_Snapshot(O_Form& form, O_Forms_data_Image& images) {
  if (images.count() == 0) return;
  TGet_Form_Data_Image chooser(nullptr);
  // Form and Images_Data are borrowed pointers, which is enough because the chooser is modal and
  // gone before this call returns. Images_Data must be set before Fill_List, which otherwise
  // leaves the list empty.
  chooser.Form = &form;
  chooser.Images_Data = &images;
  chooser.Language(form.Language());
  chooser.Fill_List();
  Place_Dialog_Over(chooser, form);
  chooser.show_modal();
}

}  // namespace zyl
