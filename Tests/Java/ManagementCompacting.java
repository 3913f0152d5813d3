import java.lang.management.GarbageCollectorMXBean;
import java.lang.management.ManagementFactory;
import java.util.Iterator;

/** With the compacting collector configured (see the .vmargs file) the full collector's
 *  bean is named for it. */
public class ManagementCompacting {
    public static void main(String[] args) {
        for (Iterator<GarbageCollectorMXBean> it = ManagementFactory.getGarbageCollectorMXBeans().iterator();
             it.hasNext();) {
            GarbageCollectorMXBean g = it.next();
            System.out.println(g.getName() + " " + java.util.Arrays.asList(g.getMemoryPoolNames()));
        }
    }
}
