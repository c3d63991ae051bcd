/*
 * Registers the two asset types and lists the fields that content can set on them.
 */
#include "game/debug/BuildRecords.h"

#include "engine/platform/Application.h"

namespace vmag {

REGISTER_TYPE(BuildConfig);

void BuildConfig::Describe(Type<BuildConfig>& type) {
    type.Field("m_buildTargetDirectory", &BuildConfig::m_buildTargetDirectory);
    type.Field("m_tilewingProjectDirectory", &BuildConfig::m_tilewingProjectDirectory);
    type.Field("m_tilewingLatestDirectory", &BuildConfig::m_tilewingLatestDirectory);
    type.Field("m_tilewingLatestStream", &BuildConfig::m_tilewingLatestStream);
    type.Field("m_streamPrefixToStrip", &BuildConfig::m_streamPrefixToStrip);
    type.Field("m_grabEconomyFiles", &BuildConfig::m_grabEconomyFiles);
}

BuildConfig::BuildConfig() {
    // The call sits in the constructor, so creating the object is enough, whatever its fields
    // hold. The member defaults are already set at this point, but nothing can have been read into
    // the fields yet.
    Application::Quit();
}

REGISTER_TYPE(BuildInfo);

void BuildInfo::Describe(Type<BuildInfo>& type) {
    type.Field("m_changelist", &BuildInfo::m_changelist);
    type.Field("m_contentChangelist", &BuildInfo::m_contentChangelist);
    type.Field("m_isLocalMachineBuild", &BuildInfo::m_isLocalMachineBuild);
}

}  // namespace vmag
