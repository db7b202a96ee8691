<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Dictionary</name>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impedance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Δ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cursor step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wheel moves cursors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wheel chahges scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not loaded)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set as Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ft</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>RFG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rfg (*.tdr)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select RFG files to open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select RFG file to open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: no file named in the settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such file or directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>shorter than a reflectogram: %1 of %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files were not loaded:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only six files can be shown; these were left out:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files not loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>not a reflectogram: its KU, sampling step and samples are all zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its KU is not a number (%1): the default %2 is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files loaded with a correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files were loaded with a correction:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Dials speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defines step number per dial turn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter dial speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor dial speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select settings file to load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settings (*.ini)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reflectograms are loaded with the Files... button and the channel buttons of the legend.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore start-up settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loads the checked sections as they were when the program started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the archive database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite database (*.sqlite *.db);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not usable: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PostgreSQL database %1. Its password is never stored: libpq reads it from ~/.pgpass, PGPASSFILE or PGPASSWORD.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty: the default file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It does not exist yet: varnel-batch index builds it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite file, or postgresql://user@host/dbname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite file...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VelocityDialog</name>
    <message>
        <source>%1: not a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be greater than 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gives a KU below 1: faster than light.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gives a KU above 10.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shown length is 0: put the cursors on the two ends of the known length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The real length can be at most %1 (KU 1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The real length must be at least %1 (KU 10).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown length: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After OK the shown length reads %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V/2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VF (or %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V/2, m/µs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cable type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(choose a cable type)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, VF %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From a known length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Between cursors A and B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From 0 to cursor A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VF %1 (%2 %)
V/2 %3 m/µs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: type a number from %2 to %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: type a number from %2 to %3, or a percentage from %4 % to %5 %.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: type a number from %2 to %3 m/µs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CablePreset</name>
    <message>
        <source>RG-58, solid PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RG-58, foam PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RG-59, solid PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RG-59, foam PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RG-6, foam PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RG-213, solid PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RG-8, foam PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coaxial, PTFE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coaxial, semi-solid PE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telephone pair, PE insulated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telephone pair, jelly filled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telephone pair, paper (pulp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cat5e U/UTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cat6 U/UTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power cable, PE/XLPE insulated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkOverlay</name>
    <message>
        <source>Show marks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordInfo</name>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TDR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped (voltage)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed (break)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not a date)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not a time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test date and time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved cursors and fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measured values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samples in the record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes per sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPGA version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling step (ns)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay (samples)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Averaging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impedance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X shift (samples)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y shift (level units)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Difference mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low-frequency filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARM sync timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARM trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIM number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attenuation compensation origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain compensation origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve Zo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve beta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of the week (BCD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12-hour flag (BCD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor %1: state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor %1: pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor %1: position (ns)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor %1: distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fault distance (as stored)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacitance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breakdown voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measured cable length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real cable length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark %1: number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark %1: distance (samples)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark %1: KU to the left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark %1: note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load two or more reflectograms to compare them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows whose values differ are highlighted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoLauncher</name>
    <message>
        <source>Information...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportActions</name>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown file type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The export could not be written to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChartExport</name>
    <message>
        <source>Exported %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture could not be drawn</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>exportrows</name>
    <message>
        <source>a folder of that name is in the way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be written; the disk may be full</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logic %1, processor %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measured values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breakdown voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measured cable length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real cable length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report could not be written to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Viewer of TDR reflectograms (.tdr files).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help and quit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and quit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reflectograms to open in channels 1 to 6, in this order.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDrops</name>
    <message>
        <source>not a file on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a reflectogram (.tdr) file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one file at a time goes onto a channel button</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyboardShortcuts</name>
    <message>
        <source>Cursor one step left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor one step right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor ten steps left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor ten steps right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch between cursors A and B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor to the window&apos;s start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor to the window&apos;s end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open files...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentMenu</name>
    <message>
        <source>Recent sessions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recent sessions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>filenames</name>
    <message>
        <source>cannot create the folder %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventsWindow</name>
    <message>
        <source>high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance, ft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance, m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reflection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold above the noise:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two or more reflections too close to tell apart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>that file is a loaded record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The events could not be written to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsData</name>
    <message>
        <source>what was written does not read back; the disk may be full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder of that name is in the way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file written could not be renamed to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be written; the disk may be full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventReport</name>
    <message>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No events found above %1 dB over the noise.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Against the master</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The site block of this record is empty: it forms no pair, so the archive keeps no history for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair %1 (site/cable/pair) in the archive %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive database %1 does not exist yet. Build it from the folders of your records with
    varnel-batch index --db &quot;%1&quot; FOLDER...
or name another database in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive database could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds no measurement of this pair. Index the folder of this record with varnel-batch index.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds no other measurement of this pair.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check two to %1 measurements to compare them: the oldest is the reference, the others are drawn as their difference from it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without a valid measurement time, and so not listed: %1 of this pair&apos;s records.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryLauncher</name>
    <message>
        <source>History...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Archive password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive database %1 asks for a password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password was refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is kept until the program ends and is not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pngfile</name>
    <message>
        <source>the picture is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture could not be encoded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
