package java.util.concurrent;

/**
 * A unit of time and the conversions between units. Conversions to a finer unit that
 * would overflow saturate at Long.MAX_VALUE or Long.MIN_VALUE; conversions to a coarser
 * unit truncate.
 */
public enum TimeUnit {
    NANOSECONDS(1L),
    MICROSECONDS(1000L),
    MILLISECONDS(1000000L),
    SECONDS(1000000000L),
    MINUTES(60000000000L),
    HOURS(3600000000000L),
    DAYS(86400000000000L);

    /** Nanoseconds in one of this unit; every ratio between units is a whole number. */
    private final long nanos;

    private TimeUnit(long nanos) {
        this.nanos = nanos;
    }

    /** Converts the duration d given in unit to this unit. */
    public long convert(long d, TimeUnit unit) {
        if (unit.nanos >= nanos) {
            return scale(d, unit.nanos / nanos);
        }
        return d / (nanos / unit.nanos);
    }

    private static long scale(long d, long factor) {
        if (factor == 1) {
            return d;
        }
        long limit = Long.MAX_VALUE / factor;
        if (d > limit) {
            return Long.MAX_VALUE;
        }
        if (d < -limit) {
            return Long.MIN_VALUE;
        }
        return d * factor;
    }

    public long toNanos(long d) {
        return NANOSECONDS.convert(d, this);
    }

    public long toMicros(long d) {
        return MICROSECONDS.convert(d, this);
    }

    public long toMillis(long d) {
        return MILLISECONDS.convert(d, this);
    }

    public long toSeconds(long d) {
        return SECONDS.convert(d, this);
    }

    public long toMinutes(long d) {
        return MINUTES.convert(d, this);
    }

    public long toHours(long d) {
        return HOURS.convert(d, this);
    }

    public long toDays(long d) {
        return DAYS.convert(d, this);
    }

    /** Object.wait on obj for the timeout in this unit; nothing when it is not positive. */
    public void timedWait(Object obj, long timeout) throws InterruptedException {
        if (timeout > 0) {
            long ns = toNanos(timeout);
            obj.wait(ns / 1000000L, (int) (ns % 1000000L));
        }
    }

    public void timedJoin(Thread thread, long timeout) throws InterruptedException {
        if (timeout > 0) {
            long ns = toNanos(timeout);
            thread.join(ns / 1000000L, (int) (ns % 1000000L));
        }
    }

    public void sleep(long timeout) throws InterruptedException {
        if (timeout > 0) {
            long ns = toNanos(timeout);
            Thread.sleep(ns / 1000000L, (int) (ns % 1000000L));
        }
    }
}
