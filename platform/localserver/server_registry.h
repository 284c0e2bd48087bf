// The per-user registry of local server classes: which program serves which class identifier.
//
// The registry is the user's own INI file, $XDG_CONFIG_HOME/songloom-suite/servers.ini (or
// ~/.config/songloom-suite/servers.ini), one section per class identifier holding the class
// name and the server program's absolute path.
#pragma once

#include <string>

namespace platform::localserver {

std::string ServerRegistryPath();

// False when the entry could not be written.
bool RegisterServerClass(const std::string& class_id, const std::string& class_name,
                         const std::string& program_path);
// Clears the entry; a class without a program path counts as not registered.
void UnregisterServerClass(const std::string& class_id);
// The registered program of the class, or an empty text.
std::string RegisteredServerPath(const std::string& class_id);

}  // namespace platform::localserver
