package java.util.zip;

import java.util.Calendar;

/**
 * One entry of a zip file. The modification time is kept in the format's DOS form (local
 * time, two-second steps); -1 in a field means not known.
 */
public class ZipEntry implements ZipConstants, Cloneable {
    public static final int STORED = 0;
    public static final int DEFLATED = 8;

    String name;
    long dosTime = -1;
    long crc = -1;
    long size = -1;
    long csize = -1;
    int method = -1;
    int flag;
    byte[] extra;
    String comment;
    long offset;

    public ZipEntry(String name) {
        if (name == null) {
            throw new NullPointerException();
        }
        if (name.length() > 0xffff) {
            throw new IllegalArgumentException("entry name too long");
        }
        this.name = name;
    }

    public ZipEntry(ZipEntry e) {
        name = e.name;
        dosTime = e.dosTime;
        crc = e.crc;
        size = e.size;
        csize = e.csize;
        method = e.method;
        flag = e.flag;
        extra = e.extra;
        comment = e.comment;
        offset = e.offset;
    }

    public String getName() {
        return name;
    }

    public void setTime(long time) {
        dosTime = javaToDosTime(time);
    }

    public long getTime() {
        return dosTime == -1 ? -1 : dosToJavaTime(dosTime);
    }

    public void setSize(long size) {
        if (size < 0 || size > 0xffffffffL) {
            throw new IllegalArgumentException("invalid entry size");
        }
        this.size = size;
    }

    public long getSize() {
        return size;
    }

    public long getCompressedSize() {
        return csize;
    }

    public void setCompressedSize(long csize) {
        this.csize = csize;
    }

    public void setCrc(long crc) {
        if (crc < 0 || crc > 0xffffffffL) {
            throw new IllegalArgumentException("invalid entry crc-32");
        }
        this.crc = crc;
    }

    public long getCrc() {
        return crc;
    }

    public void setMethod(int method) {
        if (method != STORED && method != DEFLATED) {
            throw new IllegalArgumentException("invalid compression method");
        }
        this.method = method;
    }

    public int getMethod() {
        return method;
    }

    public void setExtra(byte[] extra) {
        if (extra != null && extra.length > 0xffff) {
            throw new IllegalArgumentException("invalid extra field length");
        }
        this.extra = extra;
    }

    public byte[] getExtra() {
        return extra;
    }

    public void setComment(String comment) {
        this.comment = comment;
    }

    public String getComment() {
        return comment;
    }

    public boolean isDirectory() {
        return name.endsWith("/");
    }

    public String toString() {
        return name;
    }

    public int hashCode() {
        return name.hashCode();
    }

    public Object clone() {
        try {
            ZipEntry e = (ZipEntry) super.clone();
            e.extra = extra == null ? null : (byte[]) extra.clone();
            return e;
        } catch (CloneNotSupportedException x) {
            throw new InternalError();
        }
    }

    // The DOS form: years from 1980 in bits 25-31, month 21-24, day 16-20, hours 11-15,
    // minutes 5-10, seconds / 2 in 0-4, all in local time.
    static long javaToDosTime(long time) {
        Calendar c = Calendar.getInstance();
        c.setTimeInMillis(time);
        int year = c.get(Calendar.YEAR);
        if (year < 1980) {
            return (1 << 21) | (1 << 16);
        }
        return ((long) (year - 1980) << 25) | ((c.get(Calendar.MONTH) + 1) << 21)
                | (c.get(Calendar.DAY_OF_MONTH) << 16) | (c.get(Calendar.HOUR_OF_DAY) << 11)
                | (c.get(Calendar.MINUTE) << 5) | (c.get(Calendar.SECOND) >> 1);
    }

    static long dosToJavaTime(long dtime) {
        Calendar c = Calendar.getInstance();
        c.clear();
        c.set((int) ((dtime >> 25) & 0x7f) + 1980, (int) ((dtime >> 21) & 0x0f) - 1,
                (int) ((dtime >> 16) & 0x1f), (int) ((dtime >> 11) & 0x1f),
                (int) ((dtime >> 5) & 0x3f), (int) ((dtime << 1) & 0x3e));
        return c.getTimeInMillis();
    }
}
