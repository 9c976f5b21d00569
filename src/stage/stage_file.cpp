#include "stage/stage_file.h"

#include <cstring>

#include "records/data_file.h"
#include "records/services.h"
#include "records/version.h"
#include "stage/stage_data.h"

bool IsStageTrailerWhole(const std::string& path) {
    // The version word and the trailer only: a large stage is not read twice.
    uint8_t head[4], tail[4];
    uint64_t size = 0;
    // A file that cannot be read whole is left to the load, which reports it.
    if (!ReadFileEnds(RecNativePath(path.empty() ? "err" : path, false), head, tail, size) || size < 4 ||
        size > MAX_DATA_FILE_SIZE)
        return true;
    uint32_t version = 0, trailer = 0;
    std::memcpy(&version, head, 4);
    nReadVersion = version;
    if (nReadVersion > nDataVersion) {
        bVersionTooNew = 1;
        return true;
    }
    bVersionTooNew = 0;
    if (nReadVersion < STAGE_TRAILER_CHECK_VERSION) return true;
    if (size >= 8) std::memcpy(&trailer, tail, 4);
    return trailer == STAGE_TRAILER;
}

void CopyStageHeader(cStageData& out, cStageData& src) {
    out.CopyValues(src);
    out.vBg = src.vBg;
    out.vText = src.vText;
    for (int i = 0; i < INTREC_NUM; ++i) out.StageIntRec[i] = src.StageIntRec[i];
    out.vRankSwitch = src.vRankSwitch;
    out.vPlacedBlock.clear();
    out.vPlacedChara.clear();
    out.vPlacedItem.clear();
    out.vBlock.clear();
    out.vChara.clear();
    out.vItem.clear();
}
