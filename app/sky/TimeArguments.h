// The time arguments of one simulated instant: the day's Julian day, T, and
// the sidereal angle. Every part of the program that needs T or the sidereal
// angle takes it from here.
#pragma once

namespace nocturva {

struct Settings;
struct SimulatedTime;

// A local civil date and time as the user sets it.
struct CivilInstant {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct TimeArguments {
    double julianDay0 = 0;          // Julian day of 0 h of the local date
    double greenwichSiderealHours = 0;
    double localSiderealHours = 0;
    double t = 0;                   // Julian centuries of UT since J2000.0, for the instant itself
    double localSiderealDegrees = 0;
    double longitudeDegrees = 0;    // east positive, [0, 360)
};

// Site longitude in degrees east: whole degrees plus minutes / 60; a western
// longitude is turned into 360 minus it.
double siteLongitudeDegrees(double degrees, double minutes, bool west);

// A time-zone offset east of Greenwich, rounded to whole seconds and split
// into hours, minutes and seconds that all carry the zone's sign (+5.5 is
// 5 h 30 min, -3.5 is -3 h -30 min), so that it can be taken from a time of
// day field by field. Whole-hour zones have zero minutes and seconds.
struct ZoneOffset {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    double inHours() const { return hours + (minutes * 60 + seconds) / 3600.0; }
};
ZoneOffset zoneOffsetOf(double zoneHours);

// Time arguments of a local instant at a site. Universal time is local time
// minus the whole zone offset, minutes included (New Delhi's +5.5 is five and
// a half hours); no dynamical-time correction is applied.
TimeArguments computeTimeArguments(const CivilInstant &local, double timeZoneHours,
                                   double longitudeEastDegrees);

// Moves a local instant by a number of minutes, carrying whole days into the
// date through the calendar of the ephemeris library. The day is the rounded
// civil day; seconds are kept.
CivilInstant stepCivilInstant(const CivilInstant &local, int minutes);

// The simulated instant and site held in the settings (decimal text: what
// does not parse reads as 0; seconds are 0).
CivilInstant civilInstantOf(const SimulatedTime &time);
TimeArguments timeArgumentsOf(const Settings &settings);

// Writes an instant back as the settings hold it.
void setSimulatedTime(SimulatedTime &time, const CivilInstant &instant);

// Steps the simulated time of the settings by a number of minutes.
void stepSimulatedTime(Settings &settings, int minutes);

}  // namespace nocturva
