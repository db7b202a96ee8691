// The floor of `varnel-batch summary`: the least program that walks the folders given, reads
// each .tdr file whole with stdio and writes the summary's columns, numbers as printf gives
// them, no quoting, no decoding of the notes' code page. One thread.
// The events and first_event_m columns exist only by running the event detector, so the floor
// runs the same one (varnel_core's events::detect, once per record) and the ratio against it
// measures what summary adds around the detector. With --no-events those two columns are left
// empty: the reader alone, for the ratio without the detector.
#include "events.h"
#include "protocol_ostrel.h"

#include <cstdio>
#include <cstring>
#include <ftw.h>

namespace {

const char *const kHeader
    = "path,type,len_samples,bytes_in_sample,sn,altera_version,proc_version,crc,ch.id,mode,status,"
      "vext,calibrate,sample_selection,sample_minstep,delay,scale,pulse_width,pulse_amplitude,"
      "average,gain,impedance,KU,shiftX,shiftY,diff_mode,LF_filter_level,wave_threshold,arm_sync_"
      "timeout,arm_trig,mim_num,att_comp_origin,gain_comp_origin,gain_calibr,interval_left,"
      "interval_right,curve_Zo,curve_beta,test_date,test_time,RTC_WeekDay,RTC_H12,id_cursor,cursor["
      "0].state,cursor[0].position_pixel,cursor[0].position_ns,cursor[1].state,cursor[1].position_"
      "pixel,cursor[1].position_ns,cursor[2].state,cursor[2].position_pixel,cursor[2].position_ns,"
      "fault_distance,insulation_resistance,loop_resistance,capacity,breakdown_voltage,measured_"
      "cable_length,real_cable_length,id_site,id_nodeA,id_nodeB,id_cable,id_pair,marks,first_mark_"
      "note,note,events,first_event_m,error";

Protocol_Ostrel::TDR_FILE_t r;
bool withEvents = true;

int record(const char *path, const struct stat *, int type, struct FTW *)
{
    const std::size_t n = std::strlen(path);
    if (type != FTW_F || n < 4 || std::strcmp(path + n - 4, ".tdr") != 0)
        return 0;
    std::FILE *f = std::fopen(path, "rb");
    const bool whole = f && std::fread(&r, sizeof r, 1, f) == 1;
    if (f)
        std::fclose(f);
    if (!whole) {
        std::printf("%s", path);
        for (int i = 0; i < 68; ++i)
            std::putchar(',');
        std::printf(",not a record\r\n");
        return 0;
    }
    const auto &c = r.ch;
    const auto &p = c.params;
    std::printf("%s,%u,%u,%u,%u,%u,%u,%u,%u,%u,%u,%.9g,", path, r.name.type, r.name.len_samples,
        r.name.bytes_in_sample, r.name.sn, r.ver.altera_version, r.ver.proc_version, r.crc, c.id,
        unsigned(c.mode), unsigned(c.status), double(c.vext));
    std::printf("%u,%u,%.9g,%u,%.9g,%u,%u,%u,%u,%u,%.9g,%d,%d,%u,%u,%d,%.9g,%u,%u,%u,%u,%u,%u,%u,"
                "%.9g,%.9g,",
        p.calibrate, p.sample_selection, double(p.sample_minstep), p.delay, double(p.scale),
        p.pulse_width, p.pulse_amplitude, p.average, p.gain, p.impedance, double(p.KU),
        int(p.shiftX), p.shiftY, p.diff_mode, p.LF_filter_level, p.wave_threshold,
        double(p.arm_sync_timeout), p.arm_trig, p.mim_num, p.att_comp_origin, p.gain_comp_origin,
        p.gain_calibr, p.interval_left, p.interval_right, double(p.curve_Zo), double(p.curve_beta));
    std::printf("20%02X-%02X-%02X,%02X:%02X:%02X,%02X,%02X,%u,", c.test_date.RTC_Year,
        c.test_date.RTC_Month, c.test_date.RTC_Date, c.test_time.RTC_Hours, c.test_time.RTC_Minutes,
        c.test_time.RTC_Seconds, c.test_date.RTC_WeekDay, c.test_time.RTC_H12, c.id_cursor);
    for (const auto &k : c.cursor)
        std::printf("%u,%u,%.17g,", k.state, k.position_pixel, k.position_ns);
    const auto &e = r.ext_params;
    const auto &s = r.ext_nodes;
    int marks = 0, first = -1;
    for (int i = 0; i < 32; ++i)
        if (r.mark[i].distance_smpl || r.mark[i].note[0]) {
            first = first < 0 ? i : first;
            ++marks;
        }
    std::printf("%u,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%u,%u,%u,%u,%u,%d,%.*s,%.*s,", c.fault_distance,
        double(e.insulation_resistance), double(e.loop_resistance), double(e.capacity),
        double(e.breakdown_voltage), double(e.measured_cable_length), double(e.real_cable_length),
        s.id_site, s.id_nodeA, s.id_nodeB, s.id_cable, s.id_pair, marks, first < 0 ? 0 : 64,
        first < 0 ? "" : r.mark[first].note, 1024, e.note);
    if (withEvents) {
        const QVector<events::Event> found
            = events::detect(events::recordSlot(r), events::metresPerStepAt(double(p.KU)));
        if (found.isEmpty())
            std::printf("0,,\r\n");
        else
            std::printf("%d,%.3f,\r\n", int(found.size()), found.first().distance_m);
    } else {
        std::printf(",,\r\n");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::printf("%s\r\n", kHeader);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-events") == 0)
            withEvents = false;
        else
            nftw(argv[i], record, 32, FTW_PHYS);
    }
    return 0;
}
