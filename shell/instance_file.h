#pragma once

// The instance marker files: one file "T$" + module id + two digits ("T$GL00") in the data folder per
// running process of a module, through which processes sharing a data location know of each other
// (the record-in-use locks of dead instances are cleared by them).
//
// Linux lets another process delete an open file, so an open file proves nothing. A live process
// holds an exclusive flock on its marker for its whole life; the kernel drops the lock when the
// process dies however it dies. A marker that can be locked at start is therefore stale, and is
// removed.
//
// Invariants:
//  1. While `O_Instance_File` holds a name, its descriptor holds LOCK_EX on the file at that path.
//  2. A stale file is unlinked only while the remover holds its lock, and a creator keeps a new file
//     only after checking, under its lock, that the path still names the file it locked; so a
//     remover never deletes a live marker, even one created a moment before.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

class O_Instance_File {
 public:
  O_Instance_File() = default;
  O_Instance_File(const O_Instance_File&) = delete;
  O_Instance_File& operator=(const O_Instance_File&) = delete;
  // Closes and deletes the marker.
  ~O_Instance_File();

  // Removes the stale markers of the folder, then creates and locks the lowest free name for the
  // module ("00" to "99"). 0, -1 when all 100 names are taken, or -errno of a failed file operation.
  T_Result Create(const std::string& folder, std::string_view module_id);
  // The marker's name without the folder ("T$GL00"); empty when none is held.
  const std::string& Name() const { return f_name; }
  const std::string& Path() const { return f_path; }
  bool Held() const { return f_fd >= 0; }
  void Close_And_Delete();

 private:
  std::string f_name;
  std::string f_path;
  int f_fd = -1;
};

// Deletes every "T$*" file of the folder that no live process holds; answers the names removed.
std::vector<std::string> Clear_Stale_Instance_Files(const std::string& folder);
// True when a live process holds the marker of that name in the folder.
bool Instance_File_Live(const std::string& folder, std::string_view name);

// Makes this process an instance of the module in the data folder, as the start-up does: the
// record-in-use locks learn the instance's marker name and which instances still run (those whose
// marker a live process holds), the lock rows of ended instances are cleared, then the marker is
// created and held. 0, or the code of Create.
T_Result Start_Lock_Instance(O_Instance_File& file, std::string_view session_id, const std::string& folder,
                             std::string_view module_id);

// The running instance's marker name, kept process-wide (empty before start-up created it).
const std::string& Instance_Marker_Name();
void Set_Instance_Marker_Name(std::string_view name);

}  // namespace zyl
