package javax.management;

/** The notifications of one Java class that a managed object emits, by type. */
public class MBeanNotificationInfo extends MBeanFeatureInfo implements Cloneable {
    private static final long serialVersionUID = -3888371564530107064L;
    private final String[] types;

    public MBeanNotificationInfo(String[] notifTypes, String name, String description) {
        super(name, description);
        this.types = notifTypes == null ? new String[0] : (String[]) notifTypes.clone();
    }

    public String[] getNotifTypes() {
        return (String[]) types.clone();
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            return null;
        }
    }
}
