/*
 * Keeps one picture per user in one of two stores, files in the images folder or rows of a
 * database table, and a session parameter read in each store operation decides which. Saving
 * identifies the picture by decoding it, removes what is stored and then writes, so a change of
 * kind leaves no second picture behind. In table mode Prepare_User_Pictures has to make the table
 * before the first save, while loading and deleting test for it and take its absence as no
 * picture.
 */
#include "admin/user_picture.h"

#include <filesystem>
#include <system_error>

#include "controls/pictures.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "forms/record_images.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "foundation/values.h"
#include "platform/ui/graphics.h"
#include "reporting/preprint/dict_images.h"

namespace zyl {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPictures = "S_DICT_IMAGE_TBL";
constexpr int kCounter = 1;
// Load_User_Picture gives this one answer for a missing file, a missing table and an empty
// picture, so its callers need not know which store is in use.
constexpr T_Result kNo_Picture = -1106;

// "JPG" or "PNG" for the bytes' picture; empty for anything else.
std::string Picture_Kind(const T_Picture_Bytes& bytes) {
  // The kind comes from the decoded bytes. It serves both as the file's extension and as
  // IMAGE_TYPE, and an empty result is what marks the bytes as refused.
  platform::Picture picture;
  if (bytes.empty() || !picture.load_from_bytes(bytes) || picture.empty()) return {};
  if (picture.format() == platform::PictureFormat::pfJpeg) return "JPG";
  if (picture.format() == platform::PictureFormat::pfPng) return "PNG";
  return {};
}

// The user's picture files in the images folder (one, under the extension of its kind).
std::vector<fs::path> Picture_Files(std::string_view session_id, std::string_view user_id) {
  std::vector<fs::path> files;
  // The base name has no extension and is compared with the file's stem, so a stored JPG is found
  // when a PNG is about to replace it.
  const std::string base = Image_Base_Name(session_id, kUser_Picture_Dict, user_id, kCounter);
  std::error_code ec;
  // With the error code passed, a folder that cannot be opened yields an end iterator, so the list
  // is empty and no exception is thrown here.
  for (const auto& entry : fs::directory_iterator(Images_Folder(session_id, kUser_Picture_Dict), ec))
    if (entry.is_regular_file() && entry.path().stem().string() == base) files.push_back(entry.path());
  return files;
}

bool Table_Made(std::string_view session_id) { return Is_Table_Exist(session_id, kPictures) == 0; }

}  // namespace

bool User_Pictures_As_Files(std::string_view session_id) {
  return get_session_params(session_id).Images_to_Files() == LOGIC_TRUE;
}

bool Is_User_Picture(const T_Picture_Bytes& bytes) { return !Picture_Kind(bytes).empty(); }

T_Result Prepare_User_Pictures(std::string_view session_id) {
  if (User_Pictures_As_Files(session_id)) return 0;
  // The table is declared before the registry and schema lookups below, which answer
  // QUERY_NAME_UNKNOWN when either finds nothing.
  Declare_Dict_Image_Table();
  if (Table_Made(session_id)) return 0;
  O_Table_Info* table = Registered_Table_By_Name(kPictures);
  const T_Table_Schema* schema = Get_Table_Schema(kPictures);
  if (table == nullptr || schema == nullptr) return QUERY_NAME_UNKNOWN;
  return Prepare_Table(session_id, *table, *schema);
}

T_Result Load_User_Picture(std::string_view session_id, std::string_view user_id, T_Picture_Bytes& bytes) {
  // Cleared first, so that any failure leaves the caller with no bytes instead of those of the
  // user shown before.
  bytes.clear();
  if (!User_Pictures_As_Files(session_id) && !Table_Made(session_id)) return kNo_Picture;
  T_Picture picture;
  const T_Result r = Load_Dict_Image(session_id, kUser_Picture_Dict, user_id, picture, kCounter);
  // A missing file answers -1; a missing row -1106.
  if (r == -1 && User_Pictures_As_Files(session_id)) return kNo_Picture;
  if (r != 0) return r;
  if (picture.empty()) return kNo_Picture;
  bytes = picture.data();
  return 0;
}

T_Result Delete_User_Picture(std::string_view session_id, std::string_view user_id) {
  if (User_Pictures_As_Files(session_id)) {
    std::error_code ec;
    // remove() returns false without an error when the file has already gone. Only a false result
    // with an error set counts as a failure.
    for (const fs::path& file : Picture_Files(session_id, user_id))
      if (!fs::remove(file, ec) && ec) return PICTURE_FILE_NOT_WRITTEN;
    return 0;
  }
  if (!Table_Made(session_id)) return 0;
  return Delete_Dict_Images(session_id, kUser_Picture_Dict, user_id);
}

T_Result Save_User_Picture(std::string_view session_id, std::string_view user_id, const T_Picture_Bytes& bytes) {
  const std::string kind = bytes.empty() ? std::string() : Picture_Kind(bytes);
  // The check stands before the deletion, so refused bytes leave the stored picture as it was.
  if (!bytes.empty() && kind.empty()) return NOT_A_USER_PICTURE;
  if (const T_Result r = Delete_User_Picture(session_id, user_id); r != 0) return r;
  if (bytes.empty()) return 0;
  if (User_Pictures_As_Files(session_id)) {
    // Written apart and renamed over the name: a link planted at it is replaced, never written through.
    const std::string file = Image_File_Name(session_id, kUser_Picture_Dict, user_id, kCounter) + "." + kind;
    T_Staged_Files staged;
    if (staged.Stage(session_id, file, std::string(bytes.begin(), bytes.end())) != 0) return PICTURE_FILE_NOT_WRITTEN;
    return staged.Put_In_Place(session_id) == 0 ? 0 : PICTURE_FILE_NOT_WRITTEN;
  }
  O_Flds record;
  record.Add_Text_Fld("DICT_ID", std::string(kUser_Picture_Dict));
  record.Add_Text_Fld("DICT_VAL", std::string(user_id));
  // The text form of kCounter, under which the picture is loaded. The two have to change together.
  record.Add_Text_Fld("COUNTER", "0001");
  O_Value picture(T_Data_Type::IS_IMAGE);
  T_Stream stream;
  stream.Set_Bytes(std::string(bytes.begin(), bytes.end()));
  picture.Asstream(&stream);
  record.Add_Fld("DICT_IMAGE", picture);
  record.Add_Text_Fld("IMAGE_TYPE", kind);
  return Add_Rec(session_id, "00", kPictures, record);
}

}  // namespace zyl
