package orvo.lang;

/** Told when its thread is interrupted, so that a blocking operation can be woken. */
public interface ThreadInterruptListener {
    void interrupted(Thread thread);
}
