#pragma once

#include "engine/core/Type.h"

namespace vmag {

// Settings for packaging tools. They must not ship: a game that finds itself making one quits.
// Signing passwords are given to the tools directly, so there are no fields for them.
class BuildConfig : public Asset {
public:
    std::string m_buildTargetDirectory = "Builds";
    std::string m_tilewingProjectDirectory = "WBT/Project";
    std::string m_tilewingLatestDirectory = "WBT/_Latest";
    std::string m_tilewingLatestStream = "Main";
    std::string m_streamPrefixToStrip = "Rindstorm2_";
    bool m_grabEconomyFiles = true;

    BuildConfig();

    static void Describe(Type<BuildConfig>& type);
};

// What a build was made from, for packaging tools to fill in.
class BuildInfo : public Asset {
public:
    std::string m_changelist;
    std::string m_contentChangelist;
    bool m_isLocalMachineBuild = false;

    static void Describe(Type<BuildInfo>& type);
};

}  // namespace vmag
