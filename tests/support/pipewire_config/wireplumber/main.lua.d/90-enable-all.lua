-- In place of Debian's: no device monitors, so the tests' server never opens the machine's
-- own sound cards or cameras, and no portal (it needs a session bus).
load_module("metadata")
default_access.properties["enable-flatpak-portal"] = false
default_access.enable()
device_defaults.enable()
stream_defaults.enable()
load_script("intended-roles.lua")
load_script("suspend-node.lua")
