/*
 * ephra.h — public interface of libephra.so, the ephemeris library of Nocturva.
 *
 * Plain C functions: arguments by value, results through caller-owned
 * pointers. The library keeps no state and allocates nothing.
 *
 * Units: Julian days are doubles; T is Julian centuries of universal time
 * since JD 2451545.0; angles are degrees; sidereal times are hours in [0, 24).
 */
#ifndef EPHRA_H
#define EPHRA_H

#if defined(EPHRA_BUILDING)
#define EPHRA_API __attribute__((visibility("default")))
#else
#define EPHRA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A position vector, three doubles. The planet driver fills an array of
 * EPHRA_BODY_COUNT of them: ecliptic of date, x towards the equinox, z towards
 * the north ecliptic pole. */
typedef struct UVW {
    double x;
    double y;
    double z;
} UVW;

/* Slots of the body array, in this order. */
enum {
    EPHRA_SUN = 0,
    EPHRA_MOON = 1,
    EPHRA_MERCURY = 2,
    EPHRA_VENUS = 3,
    EPHRA_EARTH = 4,
    EPHRA_MARS = 5,
    EPHRA_JUPITER = 6,
    EPHRA_SATURN = 7,
    EPHRA_URANUS = 8,
    EPHRA_NEPTUNE = 9,
    EPHRA_PLUTO = 10,
    EPHRA_BODY_COUNT = 11
};

/* ---- Calendar and sidereal time --------------------------------------- */

/* Julian day of 0 h of a civil date (Gregorian from 1582-10-15, Julian before).
 * Month 1..12; nothing is checked. The result always ends in .5. */
EPHRA_API double DLL_YMD2JD(int year, int month, int day);

/* Civil date of a Julian day: *day carries the fraction of the day. */
EPHRA_API void DLL_JD2YMD(double jd, int *year, int *month, double *day);

/* Greenwich sidereal time in hours [0, 24) at jd0 (meant to be 0 h) plus a
 * universal time of day; the hour may lie outside 0..23. *t receives T of jd0
 * (Julian centuries since J2000.0). */
EPHRA_API double DLL_JD2GST(double jd0, int hour, int minute, int second, double *t);

/* Local sidereal time in hours [0, 24) from Greenwich sidereal time (hours)
 * and an east-positive longitude (degrees). */
EPHRA_API double DLL_GST2LST(double gst, double longitude);

/* Version of the library, MAJOR.MINOR as a number (0.30 for 0.30). */
EPHRA_API double DLL_Version(void);

/* ---- Sun and Moon ------------------------------------------------------ */

/* All theories take T, Julian centuries since J2000.0 (the program passes
 * universal time), and refer to the mean ecliptic and equinox of date. */

/* Geocentric Sun: longitude in degrees [0, 360), latitude always 0, distance
 * in AU. */
EPHRA_API void DLL_MotionSun(double t, double *longitude, double *latitude, double *distance);

/* Geocentric Moon: longitude and latitude in degrees reduced to [0, 360) (a
 * latitude of -5 degrees comes back as 355), equatorial horizontal parallax in
 * degrees. */
EPHRA_API void DLL_MotionMoon(double t, double *longitude, double *latitude, double *parallax);

/* ---- Planets ----------------------------------------------------------- */

/* Heliocentric longitude and latitude in degrees, radius vector in AU.
 * Mercury, Venus and Mars reduce longitude and latitude to [0, 360); the
 * outer planets return them unreduced (any real angle). */
EPHRA_API void DLL_MotionMercury(double t, double *longitude, double *latitude, double *radius);
EPHRA_API void DLL_MotionVenus(double t, double *longitude, double *latitude, double *radius);
EPHRA_API void DLL_MotionMars(double t, double *longitude, double *latitude, double *radius);
EPHRA_API void DLL_MotionJupiter(double t, double *longitude, double *latitude, double *radius);
EPHRA_API void DLL_MotionSaturn(double t, double *longitude, double *latitude, double *radius);
EPHRA_API void DLL_MotionUranus(double t, double *longitude, double *latitude, double *radius);
EPHRA_API void DLL_MotionNeptune(double t, double *longitude, double *latitude, double *radius);
EPHRA_API void DLL_MotionPluto(double t, double *longitude, double *latitude, double *radius);

/* ---- Driver and corrections -------------------------------------------- */

/* Fills bodies[EPHRA_BODY_COUNT]: geocentric geometric unit vectors in the
 * ecliptic of date for every slot but EPHRA_EARTH, which receives the Earth's
 * heliocentric position in AU (not normalised). *moonParallax receives the
 * Moon's horizontal parallax in degrees. */
EPHRA_API void DLL_MotionPlanets(double t, UVW *bodies, double *moonParallax);

/* Topocentric right ascension and declination of the Moon (degrees) from
 * geocentric ones, given its horizontal parallax, the site's latitude and the
 * Moon's hour angle (degrees). *semiDiameter receives the apparent
 * semi-diameter in degrees. The right ascension is not reduced. */
EPHRA_API void DLL_ShisaMoon(double *rightAscension, double *declination, double *semiDiameter,
                             double parallax, double latitude, double hourAngle);

/* Adds to *longitude (degrees) an aberration-like term for the body slot
 * (none for EPHRA_MOON, EPHRA_EARTH, EPHRA_PLUTO or a slot out of range), using
 * the two longitudes (degrees) and the distance (AU), plus two nutation-like
 * terms in T. */
EPHRA_API void DLL_Kougyou(double t, int body, double *longitude, double longitude1,
                           double longitude2, double distance);

#ifdef __cplusplus
}
#endif

#endif /* EPHRA_H */
