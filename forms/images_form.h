#pragma once

// The pictures and files of a record (the definition form's SYS_BTN_IMAGE): `TO_Images_data`, a
// grid of the record's attached files (description, notes, the picture, the file's type, a button
// that opens the picture dialog for the row and one that views the file), and `TO_Dict_Image_Form`,
// the picture dialog that loads a file from disk, shows a picture, prints it or clears it.
//
// The list is kept with the record: "OK" accepts what the grid holds, closing without it puts the
// accepted list back. The accepted list is saved by the record's save, inside its transaction, as
// lines of the definition form (Make_Record_Images_Lines); with Images_to_Files on, the contents are
// written to their record files only once that transaction has committed. Loading another record or
// clearing the form forgets the list; deleting the record deletes its rows (forms/record_images.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/form_lines.h"
#include "forms/pre_form.h"
#include "forms/record_images.h"
#include "foundation/values.h"
#include "platform/ui/component.h"

namespace zyl {

namespace platform {
class PushButton;
class Edit;
class Memo;
class Image;
class Label;
}  // namespace platform

class O_Custom_Grid;
class O_Image;

// The picture dialog of one row.
class TO_Dict_Image_Form : public o_preForm {
 public:
  explicit TO_Dict_Image_Form(platform::Component* owner);

  platform::PushButton* Load_Btn = nullptr;
  platform::PushButton* Scan_Btn = nullptr;  // no scanner here: kept hidden
  platform::PushButton* Clear_Btn = nullptr;
  platform::PushButton* Print_Btn = nullptr;
  platform::PushButton* OK_Btn = nullptr;
  platform::WinControl* IMAGE_PANEL = nullptr;
  platform::Image* DICT_IMAGE = nullptr;
  platform::Memo* IMAGE_NOTE = nullptr;
  platform::Edit* FULL_FILE_NAME = nullptr;
  platform::Edit* FILE_EXT_CTRL = nullptr;

  T_Logic F_Image_Saved = LOGIC_FALSE;
  T_Logic F_Image_Cleared = LOGIC_FALSE;
  // "1" once the user confirmed with OK.
  T_Logic F_data_ok = LOGIC_FALSE;
  // The contents of the file loaded (a picture or any other file), its type as extension.
  T_Stream f_file_stream;

  void Clear_Flags();
  // The row's contents and notes into the dialog.
  void Set_Contents(const std::string& bytes, const std::string& type, const std::string& note);
  // Load: the file chosen in the file dialog (starting in the data folder).
  void Load_From_Disk();
  // Load the named file; false when it cannot be read.
  bool Load_File(const std::string& file);
  void Clear_Image();
  // The picture printed as a document of its own, after the print dialog.
  void Print_Image();
  // OK: confirmed when a picture (or no file yet) was loaded or cleared or has notes, or another
  // file was loaded; otherwise the dialog stays open.
  void OK_Click();
  // Print and Clear only while the type is empty or a picture's.
  void File_Ext_Changed();

  void Language_Changed(T_Language) override { Take_Language(); }

 protected:
  void bounds_changed() override;

 private:
  void Take_Language();
  void Show_Picture();
  platform::Label* f_file_label = nullptr;
  platform::Label* f_ext_label = nullptr;
  platform::Label* f_note_label = nullptr;
};

// The pictures form of the record on a definition form.
class TO_Images_data : public o_preForm {
 public:
  explicit TO_Images_data(platform::Component* owner);

  O_Custom_Grid* IMAGES_GRID = nullptr;
  // The record: the key's dictionary and code, and the module the rows are written under.
  std::string F_Dict_Id;
  std::string F_Key_Value;
  std::string F_Module_Id;
  // The data-entry form's picture control (nil when it has none): shows the record's first picture.
  platform::ComponentRef<O_Image> f_image_ctrl;
  // "1" once the user accepted the list with OK.
  T_Logic F_data_ok = LOGIC_FALSE;

  // The stored files of the record into the list and the grid; 0 or the read's code.
  T_Result Load_Images_From_Disk();
  // The accepted list written for the record, in the running transaction; 0 also when it was not
  // changed since it was read or saved.
  T_Result Save_Image_Grid();
  // After the record's transaction committed: the record files written before it put in place
  // (Images_to_Files on); after a rollback they are discarded.
  T_Result Images_Committed();
  void Images_Rolled_Back();
  // The picture dialog for the row; "1" when the user confirmed it.
  T_Logic Show_Data_Image(int row);
  // The row's file opened with the desktop's program for its type; 0 or the failure (shown).
  T_Result View_File(int row);
  // Every picture row printed, each as a document of its own, after the print dialog.
  void Print_Images();
  // The record's first picture into the picture control.
  void Load_Image_From_Disk2Ctrl();
  void Clear_Flags();
  // The list no longer belongs to a record.
  void Forget_Record();
  // OK: the grid becomes the accepted list, and the form closes.
  void Process();
  // Closed without OK: the grid shows the accepted list again.
  void Discard_Changes();
  // The grid's rows as a list (empty rows left out).
  std::vector<T_Record_Image> Grid_Images() const;
  const std::vector<T_Record_Image>& Accepted_Images() const { return f_accepted; }
  // Changed since it was read or last saved.
  bool List_Changed() const { return f_changed; }

  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  void Take_Language();
  void Fill_Grid(const std::vector<T_Record_Image>& images);
  void Set_Row(int row, const T_Record_Image& image);
  T_Record_Image Row_Image(int row) const;
  platform::PushButton* f_ok = nullptr;
  platform::PushButton* f_print = nullptr;
  platform::PushButton* f_close = nullptr;
  std::vector<T_Record_Image> f_accepted;
  bool f_changed = false;
  T_Staged_Files f_staged;  // the record files of the running save
};

// The pictures form's accepted list as lines of a definition form: saved with the record, written to
// files after the commit, forgotten on a load or a clear. Idle once the form is freed.
std::unique_ptr<I_Form_Lines> Make_Record_Images_Lines(platform::ComponentRef<TO_Images_data> form);

// A definition form's picture control as lines of the form, so that it follows the record: a loaded
// record shows its first stored picture, a record without one and a cleared form show none. `record`
// gives the dictionary and the code of the record on the form (false when there is none). Nothing is
// saved through it: the pictures form's list is.
using T_Record_Of_Form = std::function<bool(std::string& dict_id, std::string& key)>;
std::unique_ptr<I_Form_Lines> Make_Record_Picture_Lines(platform::ComponentRef<O_Image> ctrl, T_Record_Of_Form record);

}  // namespace zyl
