#pragma once

// The pictures and other files attached to a record (S_DICT_IMAGE_TBL): one row per file, keyed by
// company, the dictionary of the record's key, the key itself and a four-digit counter (from 0001),
// with the file's type (its extension, upper case), an Arabic and a Latin description and notes.
// The contents sit in the row's DICT_IMAGE blob, or, with the system parameter Images_to_Files on,
// in a record file of the images folder. A stored record file is read without following a link at
// its name, and a record-file folder leading out of the images root (the data location unless the
// settings name another images path) is neither read nor written.
//
// Record files are named "IMG_" + company + "_" + dictionary + "_X" + the key's bytes in hexadecimal
// + "_" + counter + "." + type: every key has a name of its own ("A/1" and "A_1" never share one).
// A user's picture keeps its older name (controls/pictures.h Image_Base_Name), which readers still
// find after the record file.
//
// An attached file is opened only for a type known to hold a document or a picture, from a copy in
// the session's temporary folder (readable by its owner only, named by the program), through the
// desktop's opener: a file whose user-given extension names a program is never started.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

class T_Stream;
class T_Picture;

// The table's declaration (the data location's preparation makes it) and the table made now when
// it is missing; 0 or the preparation's code. Never inside a transaction.
void Declare_Dict_Image_Table();
T_Result Prepare_Dict_Image_Table(std::string_view session_id);

// A file that cannot be written or opened ("CAN NOT OPEN").
inline constexpr T_Result Err_Attachment_Not_Opened = -1031;
// No program to open the file is installed on this desktop (never a catalogue message: the caller
// says so in its own words).
inline constexpr T_Result Err_Attachment_No_Program = -3;

// One attached file as the pictures list holds it.
struct T_Record_Image {
  int Counter = 0;
  std::string Type;  // upper-case extension without the dot
  std::string AName, LName;
  std::string ANote, LNote;
  std::string Bytes;  // the file's contents
  std::string Org_File_Name;
};

// The type of a file name's extension: upper case, letters and digits only, at most 10 characters.
std::string Attachment_Type(std::string_view file_name_or_ext);
// JPEG, JPG, GIF, PNG, ICO or BMP.
bool Is_Picture_Type(std::string_view type);
// The picture dialog's file filter: every picture type above first (the entry the dialog starts on),
// then the single kinds, then all files.
std::string Picture_File_Filter();
// The types an attachment may be opened as: pictures, PDF and office documents.
bool Is_Openable_Type(std::string_view type);

// The record file of the key's attached file (the folder made when missing).
std::string Record_File_Name(std::string_view session_id, std::string_view dict_id, std::string_view key,
                             int counter, std::string_view type);

// A file larger than the setting Max_Attachment_MB (the message names the file and the limit).
inline constexpr T_Result Err_Attachment_Too_Large = -1031;

// --- streams and files
// Files are never written through a name that may already exist: a link planted at the next record
// file's name would have the contents written wherever it points. Each is written to a new name of
// its own in the target's folder (created exclusively, links not followed) and renamed over the
// target afterwards; a failure names the file and the folder (the session's error detail).
//
// Files written and waiting to be put in place: the record files of a save are written before its
// rows commit (a folder that cannot be written refuses the save) and put in place after the commit;
// a save rolled back discards them. What is neither put in place nor discarded is removed with it.
class T_Staged_Files {
 public:
  T_Staged_Files() = default;
  T_Staged_Files(const T_Staged_Files&) = delete;
  T_Staged_Files& operator=(const T_Staged_Files&) = delete;
  ~T_Staged_Files();

  // The bytes to a new file in the target's folder (made when missing); 0 or Err_Attachment_Not_Opened.
  T_Result Stage(std::string_view session_id, const std::string& target, const std::string& bytes);
  // Renames every staged file over its target, in order; 0 or the first failure.
  T_Result Put_In_Place(std::string_view session_id);
  void Discard();
  bool empty() const { return f_moves.empty(); }

 private:
  std::vector<std::pair<std::string, std::string>> f_moves;  // written, target
};

// Writes the stream as <folder><file name without extension>.<stream's extension>, replacing a file
// there (written apart and renamed over it) and making the folder; 0 or Err_Attachment_Not_Opened.
T_Result Save_Stream_To_File(const std::string& folder, const std::string& file_name, const T_Stream& stream);
T_Result Save_Stream_To_Path(const std::string& full_path, const T_Stream& stream);
// The stream to the key's record file of that counter: Err_Attachment_Too_Large past the setting
// Max_Attachment_MB (as the form refuses it), Err_Attachment_Not_Opened for a folder leading out of
// the images root (Images_Root, controls/pictures.h).
T_Result Save_Record_File(std::string_view session_id, std::string_view dict_id, std::string_view key,
                          const T_Stream& stream, int counter);
// The whole file into the stream (its extension too); false when it cannot be read.
bool Load_Stream_From_File(const std::string& file_name, T_Stream& stream);
// The largest file a record may carry (the setting Max_Attachment_MB, in bytes).
std::uintmax_t Max_Attachment_Bytes(std::string_view session_id);
// 0 when the file may be attached; Err_Attachment_Too_Large (the detail names the file and the limit)
// when it is larger, read or not.
T_Result Check_Attachment_Size(std::string_view session_id, const std::string& file_name, std::uintmax_t size);

// --- the rows
// The key's files in counter order, with their contents (from the blob or the record file);
// 0 or the read's code.
T_Result Read_Record_Images(std::string_view session_id, std::string_view dict_id, std::string_view key,
                            std::vector<T_Record_Image>& images);
// The key's stored list replaced by `images`, numbered 1 .. n in order, inside the caller's
// transaction. With Images_to_Files on the contents are not written here (see
// Write_Record_Image_Files); 0 or the first failure.
T_Result Write_Record_Images(std::string_view session_id, std::string_view module_id, std::string_view dict_id,
                             std::string_view key, const std::vector<T_Record_Image>& images);
// With Images_to_Files on: each file's contents written apart for its record file, before the rows
// commit (staged); put in place once they have, so that a rolled-back save never overwrites the
// stored files. 0 or the first failure, which names the file and folder.
T_Result Stage_Record_Image_Files(std::string_view session_id, std::string_view dict_id, std::string_view key,
                                  const std::vector<T_Record_Image>& images, T_Staged_Files& staged);
// Stage_Record_Image_Files and their putting in place at once (a caller without a transaction).
T_Result Write_Record_Image_Files(std::string_view session_id, std::string_view dict_id, std::string_view key,
                                  const std::vector<T_Record_Image>& images);
// The first of the files whose type is a picture's and whose contents hold a readable picture; false
// (the picture untouched) when there is none.
bool First_Record_Picture(const std::vector<T_Record_Image>& images, T_Picture& picture);
// The key's first stored picture (First_Record_Picture of its stored files); false when it has none.
bool Load_First_Record_Picture(std::string_view session_id, std::string_view dict_id, std::string_view key,
                               T_Picture& picture);
// Every row of the key (a deleted record's), in the caller's transaction; record files stay.
T_Result Delete_Record_Images(std::string_view session_id, std::string_view dict_id, std::string_view key);
// The picture of the key's file of that counter (the record file first, then a file of the older
// naming); 0, or -1 when there is none.
T_Result Load_Record_File_Picture(std::string_view session_id, std::string_view dict_id, std::string_view key,
                                  int counter, T_Picture& picture);

// Opens the contents with the desktop's program for the type: refused (-1031, nothing written) for
// a type not openable; else a 0600 copy in the session's temporary folder. 0 once started;
// Err_Attachment_No_Program when no program to open it is installed.
T_Result Open_Attachment(std::string_view session_id, const std::string& bytes, std::string_view type);

}  // namespace zyl
