/*
 * Keeps the pictures and other attachments of a record, with a row for each in S_DICT_IMAGE_TBL
 * and the bytes either in that row or in a file, as the session's settings choose. Row and file
 * are linked by company, dictionary id, key and counter, from which Record_File_Name builds the
 * file's name. Files are written in two steps: T_Staged_Files writes the bytes beside the target,
 * and Put_In_Place renames them over it. Reading gathers the rows in counter order and adds the
 * bytes, and the picture loaders take the first image that decodes.
 */
#include "forms/record_images.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "controls/pictures.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/machine.h"
#include "foundation/session_temp.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTable = "S_DICT_IMAGE_TBL";

// Pads to four digits: 7 gives "0007", and 0 or less gives "0001". The padding makes the text
// order of COUNTER equal to the number order up to 9999.
std::string Counter_Text(int counter) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", counter <= 0 ? 1 : counter);
  return digits;
}

// Asked anew by the reader and both writers, so they look in the same place only while the setting
// stays the same.
bool As_Files(std::string_view session_id) {
  return get_session_params(session_id).Images_to_Files() == LOGIC_TRUE;
}

void Key_Flds(O_Flds& flds, std::string_view session_id, std::string_view dict_id, std::string_view key) {
  flds.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  flds.Add_Text_Fld("DICT_ID", dict_id);
  flds.Add_Text_Fld("DICT_VAL", key);
}

bool In_List(std::string_view type, std::initializer_list<std::string_view> list) {
  const std::string t = Attachment_Type(type);
  return !t.empty() && std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

void Declare_Dict_Image_Table() {
  // The static makes the registration run once, however often the function is called, and also
  // when threads meet here.
  static const bool declared = [] {
    Register_Table_Schema(kTable,
                          {"DICT_ID;C;50", "DICT_VAL;C;50", "COUNTER;C;4", "DICT_IMAGE;I;0", "IMAGE_TYPE;C;10",
                           "IMAGE_ANAME;C;100", "IMAGE_LNAME;C;100", "IMAGE_ANOTE;M;0", "IMAGE_LNOTE;M;0"},
                          {{"COMP_ID", "DICT_ID", "DICT_VAL", "COUNTER"}});
    return true;
  }();
  (void)declared;
}

T_Result Prepare_Dict_Image_Table(std::string_view session_id) {
  Declare_Dict_Image_Table();
  O_Table_Info* table = Registered_Table_By_Name(kTable);
  const T_Table_Schema* schema = Get_Table_Schema(kTable);
  if (table == nullptr || schema == nullptr) return QUERY_NAME_UNKNOWN;
  // Also for a table made by an older program: the description columns are added.
  return Prepare_Table(session_id, *table, *schema);
}

// Reduces a name or extension to the form used in IMAGE_TYPE and file names: "photo.JPeG" gives
// "JPEG" and a bare "pdf" gives "PDF". It keeps letters and digits only and stops at ten
// characters, the width of the column.
std::string Attachment_Type(std::string_view file_name_or_ext) {
  std::string_view ext = file_name_or_ext;
  if (const std::size_t dot = ext.rfind('.'); dot != std::string_view::npos) ext = ext.substr(dot + 1);
  // A slash after the last dot means the dot belonged to a folder: "/a.b/file" leaves "b/file",
  // which is no extension.
  if (ext.find('/') != std::string_view::npos) return {};
  std::string type;
  for (const char c : ext)
    if (std::isalnum(static_cast<unsigned char>(c)) && type.size() < 10)
      type += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return type;
}

namespace {

constexpr const char* kPicture_Types[] = {"BMP", "JPG", "JPEG", "PNG", "GIF", "ICO"};

}  // namespace

// Compares exactly, so the type has to come through Attachment_Type first; "jpg" is not matched.
bool Is_Picture_Type(std::string_view type) {
  return std::any_of(std::begin(kPicture_Types), std::end(kPicture_Types),
                     [type](const char* t) { return type == t; });
}

// Gives pairs of label and pattern parted by "|": first the joint entry for all picture types,
// then one for each type such as "BMP|*.BMP", and last "ALL|*.*".
std::string Picture_File_Filter() {
  // The dialog lists a file by its extension in any case ("photo.png" under "*.PNG").
  std::string names, patterns, single;
  for (const char* t : kPicture_Types) {
    names += std::string(names.empty() ? "" : ", ") + t;
    patterns += std::string(patterns.empty() ? "" : ";") + "*." + t;
    single += std::string("|") + t + "|*." + t;
  }
  return names + "|" + patterns + single + "|ALL|*.*";
}

bool Is_Openable_Type(std::string_view type) {
  return Is_Picture_Type(type) ||
         In_List(type, {"PDF", "TIF", "TIFF", "TXT", "CSV", "RTF", "DOC", "DOCX", "XLS", "XLSX", "PPT", "PPTX", "ODT",
                        "ODS", "ODP"});
}

// Writes the key as hex bytes, so that slashes or other special characters in it cannot alter the
// path. Counter 2 with type "jpg" ends in "_0002.JPG"; an empty type gives the name without
// extension. Asking for the name also creates the folder.
std::string Record_File_Name(std::string_view session_id, std::string_view dict_id, std::string_view key,
                             int counter, std::string_view type) {
  std::string hex;
  for (const char c : key) hex += Byte2Hex(static_cast<unsigned char>(c));
  const std::string folder = Images_Folder(session_id, Valid_Name_Text(dict_id));
  std::error_code ec;
  fs::create_directories(folder, ec);
  // "EMPTY_KEY" contains letters that are not hex digits, so no real key can produce it.
  std::string name = "IMG_" + Valid_Name_Text(get_session_comp_id(session_id)) + "_" + Valid_Name_Text(dict_id) +
                     "_X" + (hex.empty() ? std::string("EMPTY_KEY") : hex) + "_" + Counter_Text(counter);
  if (const std::string t = Attachment_Type(type); !t.empty()) name += "." + t;
  return folder + name;
}

namespace {

// The failure to write `target`, told with the file's name, its folder and the system's reason.
T_Result Not_Written(std::string_view session_id, const std::string& target, int error) {
  const fs::path p(target);
  const std::string file = p.filename().string();
  const std::string folder = p.parent_path().string();
  const std::string reason = error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string();
  set_session_error_detail(session_id, Err_Attachment_Not_Opened,
                           " : لم يتم حفظ الملف " + file + " في المجلد " + folder + reason,
                           " : the file " + file + " could not be written in the folder " + folder + reason);
  Log_Error(session_id, "Attachment not written: " + target + reason);
  return Err_Attachment_Not_Opened;
}

// A record file's folder must lie in the images root (the data location unless the settings name
// another images path): a folder that is a link out of it would receive the record's files.
T_Result Record_Folder_Refused(std::string_view session_id, const std::string& target) {
  // Judges the folder and not the file, and needs the folder to exist by then; Record_File_Name
  // has tried to create it before this is called.
  const std::string folder = fs::path(target).parent_path().string();
  // A folder that could not be made is the write's own failure, told by it.
  std::error_code ec;
  if (!fs::is_directory(folder, ec) || Folder_Inside_Root(Images_Root(session_id), folder)) return 0;
  set_session_error_detail(session_id, Err_Attachment_Not_Opened,
                           " : المجلد " + folder + " يقود إلى خارج موقع البيانات",
                           " : the folder " + folder + " leads out of the data location");
  Log_Error(session_id, "Attachment not written: the folder " + folder + " leads out of the data location");
  return Err_Attachment_Not_Opened;
}

// The stored record file's bytes: a link at its name is not followed, and a folder leading out of
// the images root is not read.
bool Read_Record_File(std::string_view session_id, const std::string& file, std::string& bytes) {
  return Read_Stored_File(Images_Root(session_id), file, bytes);
}

}  // namespace

// Whatever was staged but not put in place is removed here, so a caller can leave early without
// deleting anything itself.
T_Staged_Files::~T_Staged_Files() {
  Discard();
}

// Writes the bytes to a hidden file in the target's own folder, so that the later rename stays
// within one file system and swaps the file in a single step. The target is not touched here, and
// the pair is noted only once the bytes are written, synced and closed.
T_Result T_Staged_Files::Stage(std::string_view session_id, const std::string& target, const std::string& bytes) {
  const fs::path p(target);
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  // A name of its own, made here and never there before (O_EXCL): nothing planted at it is written
  // through, and a link at the target is replaced by the rename, not followed.
  std::string written;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    written = (p.parent_path() / ("." + p.filename().string() + "." + New_Unique_Id() + ".part")).string();
    fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a name already taken is worth another try with a new id; any other error would come
    // back, and errno must survive until it is reported below.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Not_Written(session_id, target, errno);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  int error = 0;
  // A write may take fewer bytes than asked: if 4096 of 10000 go out, the next round offers the
  // remaining 5904. An interrupted call repeats the same piece, and a write of 0 bytes is reported
  // as a full disk, which keeps the loop from spinning.
  while (left > 0) {
    const ssize_t put = ::write(fd, data, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error = put < 0 ? errno : ENOSPC;
      break;
    }
    data += put;
    left -= static_cast<std::size_t>(put);
  }
  // The data is forced to disk before the rename, so that a crash cannot leave the final name on a
  // file whose contents were not yet stored.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // The first error was saved in a variable, because close and unlink may change errno.
  if (error != 0) {
    ::unlink(written.c_str());
    return Not_Written(session_id, target, error);
  }
  f_moves.emplace_back(std::move(written), target);
  return 0;
}

// Renames in the order of staging and stops at the first failure. If the second of three fails,
// the first stays in place and the other two staged files are deleted.
T_Result T_Staged_Files::Put_In_Place(std::string_view session_id) {
  T_Result result = 0;
  std::size_t done = 0;
  for (; done < f_moves.size(); ++done) {
    const auto& [written, target] = f_moves[done];
    if (::rename(written.c_str(), target.c_str()) != 0) {
      result = Not_Written(session_id, target, errno);
      break;
    }
  }
  // Takes out the finished moves, so that Discard meets only entries whose staged file still bears
  // its own name.
  f_moves.erase(f_moves.begin(), f_moves.begin() + static_cast<std::ptrdiff_t>(done));
  Discard();
  return result;
}

void T_Staged_Files::Discard() {
  for (const auto& move : f_moves) ::unlink(move.first.c_str());
  f_moves.clear();
}

// The stream's type decides the extension, not the name given: "scan.tmp" with a PNG stream
// becomes "scan.PNG", and a stream without a type leaves "scan".
T_Result Save_Stream_To_File(const std::string& folder, const std::string& file_name, const T_Stream& stream) {
  const std::string stem = fs::path(file_name).stem().string();
  const std::string ext = Attachment_Type(stream.file_ext());
  const std::string target = Path_With_Slash(folder) + stem + (ext.empty() ? "" : "." + ext);
  T_Staged_Files staged;
  const std::string sid = Current_Session_Id();
  if (const T_Result r = staged.Stage(sid, target, stream.Bytes()); r != 0) return r;
  return staged.Put_In_Place(sid);
}

// Splits the path and passes it on, so the extension in the path gives way to the stream's here
// too.
T_Result Save_Stream_To_Path(const std::string& full_path, const T_Stream& stream) {
  const fs::path p(full_path);
  return Save_Stream_To_File(p.parent_path().string() + "/", p.filename().string(), stream);
}

// Checks the size and the folder before a byte is written. The target already carries the stream's
// type, so the exchange of extensions further down does not change it.
T_Result Save_Record_File(std::string_view session_id, std::string_view dict_id, std::string_view key,
                          const T_Stream& stream, int counter) {
  const std::string target = Record_File_Name(session_id, dict_id, key, counter, stream.file_ext());
  // The service keeps the attachment limit the form keeps, whatever stream it is given.
  if (const T_Result large = Check_Attachment_Size(session_id, target, stream.Bytes().size()); large != 0)
    return large;
  if (const T_Result refused = Record_Folder_Refused(session_id, target); refused != 0) return refused;
  return Save_Stream_To_Path(target, stream);
}

bool Load_Stream_From_File(const std::string& file_name, T_Stream& stream) {
  try {
    stream.loadfromfile(file_name);
    // The extension is normalised after loading, so the stream carries the same form of type as
    // the rows and file names.
    stream.file_ext(Attachment_Type(stream.file_ext()));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::uintmax_t Max_Attachment_Bytes(std::string_view session_id) {
  // Widened before multiplying: 5000 MB is 5,242,880,000 bytes, more than 32 bits can hold.
  return static_cast<std::uintmax_t>(get_session_params(session_id).Max_Attachment_MB()) * 1024u * 1024u;
}

T_Result Check_Attachment_Size(std::string_view session_id, const std::string& file_name, std::uintmax_t size) {
  const std::uintmax_t limit = Max_Attachment_Bytes(session_id);
  // The limit itself is still allowed: at 10 MB, 10,485,760 bytes pass and one more is refused.
  if (size <= limit) return 0;
  const std::string mb = std::to_string(limit / (1024u * 1024u));
  const std::string file = fs::path(file_name).filename().string();
  set_session_error_detail(session_id, Err_Attachment_Too_Large,
                           " : الملف " + file + " أكبر من الحد المسموح به " + mb + " ميجابايت",
                           " : the file " + file + " is larger than the limit of " + mb + " MB");
  return Err_Attachment_Too_Large;
}

// Gives 0 with an empty list when the table does not exist or holds no rows for the key, so
// records without attachments need no special case.
T_Result Read_Record_Images(std::string_view session_id, std::string_view dict_id, std::string_view key,
                            std::vector<T_Record_Image>& images) {
  images.clear();
  if (Is_Table_Exist(session_id, kTable) != 0) return 0;
  T_Bound_Values bound;
  const std::string where = "A.COMP_ID = " + Bind_Slot(bound, platform::Value(get_session_comp_id(session_id))) +
                            " and A.DICT_ID = " + Bind_Slot(bound, platform::Value(std::string(dict_id))) +
                            " and A.DICT_VAL = " + Bind_Slot(bound, platform::Value(std::string(key)));
  O_Query q;
  const T_Result r = Select_Rows(session_id, kTable, "", q, false, false, "COUNTER", "A.*", {where}, &bound);
  if (r == -1225) return 0;
  if (r != 0) return r;
  // Asked once before the loop, so the rows of one read all take their bytes from the same place.
  const bool files = As_Files(session_id);
  for (; q.not_eof(); q.Next()) {
    T_Record_Image image;
    image.Counter = std::atoi(q.AsText("COUNTER").c_str());
    image.Type = Attachment_Type(q.AsText("IMAGE_TYPE"));
    image.AName = q.AsText("IMAGE_ANAME");
    image.LName = q.AsText("IMAGE_LNAME");
    image.ANote = q.AsText("IMAGE_ANOTE");
    image.LNote = q.AsText("IMAGE_LNOTE");
    if (files) {
      std::string bytes;
      // An unreadable file does not drop its entry: the row stays in the list with its
      // descriptions and empty bytes, and First_Record_Picture passes over it.
      if (Read_Record_File(session_id, Record_File_Name(session_id, dict_id, key, image.Counter, image.Type), bytes))
        image.Bytes = std::move(bytes);
    } else if (const std::unique_ptr<O_Fld> blob = q.Fld_Get("DICT_IMAGE")) {
      if (T_Stream* stream = blob->Value().Asstream()) image.Bytes = stream->Bytes();
    }
    images.push_back(std::move(image));
  }
  return 0;
}

// Decodes into a picture of its own first, so the caller's is changed only by an image that
// loaded. The picture's type is then taken from the data and not from the row.
bool First_Record_Picture(const std::vector<T_Record_Image>& images, T_Picture& picture) {
  for (const T_Record_Image& image : images) {
    if (!Is_Picture_Type(image.Type) || image.Bytes.empty()) continue;
    T_Picture read;
    if (!read.load_from_bytes(platform::Bytes(image.Bytes.begin(), image.Bytes.end()))) continue;
    read.Image_Type = Picture_Stream_Type(read.data());
    picture.Assign(read);
    return true;
  }
  return false;
}

bool Load_First_Record_Picture(std::string_view session_id, std::string_view dict_id, std::string_view key,
                               T_Picture& picture) {
  if (dict_id.empty() || Trim_Text(key).empty()) return false;
  std::vector<T_Record_Image> images;
  if (Read_Record_Images(session_id, dict_id, key, images) != 0) return false;
  return First_Record_Picture(images, picture);
}

// Works on the rows only; files on disk remain. A missing table or no matching rows count as done.
T_Result Delete_Record_Images(std::string_view session_id, std::string_view dict_id, std::string_view key) {
  if (dict_id.empty() || Trim_Text(key).empty() || Is_Table_Exist(session_id, kTable) != 0) return 0;
  O_Flds flds;
  Key_Flds(flds, session_id, dict_id, key);
  const T_Result r = Delete_Rows(session_id, kTable, &flds, "");
  return r == DATA_NOT_EXIST ? 0 : r;
}

// Replaces the record's rows with the list and numbers them afresh from 1, so the list's order
// becomes the stored order. It opens no transaction itself: to keep the delete and the inserts
// together, the caller has to frame them.
T_Result Write_Record_Images(std::string_view session_id, std::string_view module_id, std::string_view dict_id,
                             std::string_view key, const std::vector<T_Record_Image>& images) {
  if (const T_Result r = Delete_Record_Images(session_id, dict_id, key); r != 0) return r;
  const bool files = As_Files(session_id);
  int counter = 0;
  for (const T_Record_Image& image : images) {
    O_Flds row;
    Key_Flds(row, session_id, dict_id, key);
    row.Add_Text_Fld("COUNTER", Counter_Text(++counter));
    row.Add_Text_Fld("IMAGE_TYPE", Attachment_Type(image.Type));
    row.Add_Text_Fld("IMAGE_ANAME", image.AName);
    row.Add_Text_Fld("IMAGE_LNAME", image.LName);
    row.Add_Text_Fld("IMAGE_ANOTE", image.ANote);
    row.Add_Text_Fld("IMAGE_LNOTE", image.LNote);
    // In file mode the row goes in without its image column; the bytes take the road through
    // Stage_Record_Image_Files.
    if (!files) {
      O_Value blob(T_Data_Type::IS_IMAGE);
      T_Stream stream;
      stream.Set_Bytes(image.Bytes);
      stream.file_ext(Attachment_Type(image.Type));
      blob.Asstream(&stream);
      row.Add_Fld("DICT_IMAGE", blob);
    }
    if (const T_Result r = Add_Rec(session_id, module_id, kTable, row); r != 0) return r;
  }
  return 0;
}

// Writes the staged files of the whole list or none of them. In database mode it stages nothing
// and gives 0, so the caller need not ask for the setting. The files become visible only with
// Put_In_Place, which lets a caller finish other work in between.
T_Result Stage_Record_Image_Files(std::string_view session_id, std::string_view dict_id, std::string_view key,
                                  const std::vector<T_Record_Image>& images, T_Staged_Files& staged) {
  staged.Discard();
  if (!As_Files(session_id)) return 0;
  int counter = 0;
  for (const T_Record_Image& image : images) {
    // Counts the list as Write_Record_Images does, so both must be given the same images in the
    // same order: the third image belongs to row "0003" and to the file ending in "_0003".
    const std::string target = Record_File_Name(session_id, dict_id, key, ++counter, image.Type);
    T_Result r = Record_Folder_Refused(session_id, target);
    if (r == 0) r = staged.Stage(session_id, target, image.Bytes);
    if (r != 0) {
      // Drops the files staged in earlier rounds as well, so that a later Put_In_Place cannot
      // bring in part of a set.
      staged.Discard();
      return r;
    }
  }
  return 0;
}

T_Result Write_Record_Image_Files(std::string_view session_id, std::string_view dict_id, std::string_view key,
                                  const std::vector<T_Record_Image>& images) {
  T_Staged_Files staged;
  if (const T_Result r = Stage_Record_Image_Files(session_id, dict_id, key, images, staged); r != 0) return r;
  return staged.Put_In_Place(session_id);
}

// Finds the file when only the counter is known and not its type, by comparing names without
// extension across the dictionary's folder. Without a readable match it falls back on
// Load_Image_File_Picture.
T_Result Load_Record_File_Picture(std::string_view session_id, std::string_view dict_id, std::string_view key,
                                  int counter, T_Picture& picture) {
  // The empty type yields a name without extension, which is the stem to compare with.
  const std::string stem = fs::path(Record_File_Name(session_id, dict_id, key, counter, "")).filename().string();
  std::error_code ec;
  std::string bytes;
  // With the error code given, a folder that cannot be opened makes an empty loop instead of an
  // exception, and the fallback follows.
  for (const auto& entry : fs::directory_iterator(Images_Folder(session_id, Valid_Name_Text(dict_id)), ec)) {
    // The status is that of the entry itself, so a link does not count as a regular file. A staged
    // file begins with a dot, so its stem does not match either.
    if (!fs::is_regular_file(entry.symlink_status(ec)) || entry.path().stem().string() != stem ||
        !Read_Record_File(session_id, entry.path().string(), bytes))
      continue;
    T_Picture read;
    if (!read.load_from_bytes(platform::Bytes(bytes.begin(), bytes.end()))) continue;
    read.Image_Type = Picture_Stream_Type(read.data());
    picture.Assign(read);
    return 0;
  }
  return Load_Image_File_Picture(session_id, dict_id, key, picture, counter);
}

// Writes the bytes to a temporary file of the session and hands it to the program for that type.
// The type is checked first, so a refused one leaves no file behind.
T_Result Open_Attachment(std::string_view session_id, const std::string& bytes, std::string_view type) {
  const std::string t = Attachment_Type(type);
  if (!Is_Openable_Type(t)) return Err_Attachment_Not_Opened;
  const std::string file = get_session_temp_file_name(session_id, "." + t);
  std::error_code ec;
  fs::create_directories(fs::path(file).parent_path(), ec);
  {
    // The stream lives in a block of its own, so that it is flushed and closed before another
    // program opens the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return Err_Attachment_Not_Opened;
    // Only its owner reads the copy, before a byte is in it.
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) return Err_Attachment_Not_Opened;
  }
  // The copy is not deleted here, because the started program may read it after this call has
  // returned.
  switch (Open_Document(session_id, file)) {
    case SHELL_STARTED: return 0;
    case SHELL_NO_PROGRAM: return Err_Attachment_No_Program;
    default: return Err_Attachment_Not_Opened;
  }
}

}  // namespace zyl
