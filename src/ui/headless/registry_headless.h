// The headless registry: values in memory, keys and names compared without regard to case
// as the system compares them, and a switch that makes HKEY_LOCAL_MACHINE refuse writes and
// full access as it does for a user without administrator rights.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "ports/ports.h"

namespace ui::headless {

class HeadlessRegistry final : public Registry {
public:
    std::optional<std::string> readString(RegistryHive hive, const std::string& key, const std::string& name) override;
    bool valueExists(RegistryHive hive, const std::string& key, const std::string& name) override;
    bool openFullAccess(RegistryHive hive, const std::string& key) override;
    bool writeString(RegistryHive hive, const std::string& key, const std::string& name,
                     const std::string& value) override;
    bool deleteValue(RegistryHive hive, const std::string& key, const std::string& name) override;

    // A value of another type than a string (REG_DWORD, REG_BINARY), as another program or
    // a hand edit may leave it: there, but no string read finds it.
    void writeOtherType(RegistryHive hive, const std::string& key, const std::string& name);

    bool refuseLocalMachineWrites = false;
    [[nodiscard]] std::size_t valueCount() const { return values_.size(); }

private:
    using Id = std::tuple<RegistryHive, std::string, std::string>;
    [[nodiscard]] static Id id(RegistryHive hive, const std::string& key, const std::string& name);
    [[nodiscard]] bool refused(RegistryHive hive) const {
        return refuseLocalMachineWrites && hive == RegistryHive::LocalMachine;
    }
    struct Stored {
        std::string text;
        bool isString = true;
    };
    std::map<Id, Stored> values_;
};

}  // namespace ui::headless
