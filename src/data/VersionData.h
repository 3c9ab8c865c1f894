#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <string_view>

// The app version at first install, before the last update, and now, kept under "version". The start-up
// runs Init once, before any persisted record is read, and registers the instance in the service locator.
class VersionData {
public:
    static constexpr std::string_view defaultVer = "1.2.8";  // assumed for an empty field
    static constexpr std::string_view PREFS_KEY_VERSION = "version";

    class VersionCodePrstData {
    public:
        std::string installVer;
        std::string prevVer;
        std::string ver;

        BOOST_DESCRIBE_CLASS(VersionCodePrstData, (), (installVer, prevVer, ver), (), ())
    };

    // Reads the record, moves it on to the app's version (engine::Application::version()) when that is
    // newer, and stores it. A new installation takes the app's version for all three.
    void Init();

    const std::string& InstallVersion() const { return record_.installVer; }
    void SetInstallVersion(std::string v) { record_.installVer = std::move(v); }
    const std::string& PrevVersion() const { return record_.prevVer; }
    void SetPrevVersion(std::string v) { record_.prevVer = std::move(v); }
    const std::string& CurVersion() const { return record_.ver; }
    void SetCurVersion(std::string v) { record_.ver = std::move(v); }

private:
    VersionCodePrstData record_;
};
