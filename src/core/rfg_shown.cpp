#include "rfg_shown.h"

#include <cstring>

rfg_SHOWN::rfg_SHOWN()
{
    std::memset(&f_p_tarn, 0, sizeof f_p_tarn);
}

SlotView rfg_SHOWN::view() const
{
    SlotView v;
    v.coef = units::atLeastOneStep(coef_from_min);
    v.delay = f_p_tarn.ch.params.delay;
    v.scroll = scroll;
    v.offset = offset;
    v.samples = f_p_tarn.samples;
    return v;
}

namespace {

// The slot's fields that follow from its record, just read from `path`.
void deriveFields(rfg_SHOWN &slot, const QString &path, const QString &rfgStr, int id)
{
    const Protocol_Ostrel::CH_PARAMS_t &params = slot.f_p_tarn.ch.params;
    slot.coef_from_min = tdr::stepCoefficient(params.sample_minstep);
    slot.scroll = tdr::scrollFromShift(params.shiftX, slot.coef_from_min);
    slot.offset = params.shiftY;
    slot.date = tdr::bcdDate(slot.f_p_tarn.ch.test_date);
    slot.time = tdr::bcdTime(slot.f_p_tarn.ch.test_time);
    slot.full_path = path;
    slot.dir_name = tdr::folderName(path);
    slot.file_name = tdr::fileBaseName(path);
    slot.name = rfgStr + " " + QString::number(id + 1);
}

} // namespace

tdr::ReadResult readSlot(rfg_SHOWN &slot, const QString &path, const QString &rfgStr, int id)
{
    tdr::ReadResult result = tdr::readRecord(path, slot.f_p_tarn);
    if (result.ok())
        deriveFields(slot, path, rfgStr, id);
    return result;
}

tdr::ReadResult readSlot(rfg_SHOWN &slot, const QString &path, const QString &rfgStr, int id,
    Protocol_Ostrel::TDR_FILE_t &scratch)
{
    tdr::ReadResult result = tdr::readRecordInto(path, scratch);
    if (result.ok()) {
        slot.f_p_tarn = scratch;
        deriveFields(slot, path, rfgStr, id);
    }
    return result;
}
