import java.io.File;
import java.io.FileDescriptor;

// The path resolver's natives serve only the boot class path: a program's call is refused.
public class PathResolverRefused {
    public static void main(String[] args) {
        Runnable[] calls = {
            new Runnable() { public void run() { orvo.io.PathResolver.getProxy(new File("x")); } },
            new Runnable() { public void run() { orvo.io.PathResolver.getProxy(FileDescriptor.in); } },
            new Runnable() { public void run() { orvo.io.PathResolver.setProxy(FileDescriptor.in, null); } },
        };
        for (Runnable call : calls) {
            try {
                call.run();
                System.out.println("allowed");
            } catch (SecurityException e) {
                System.out.println("SecurityException: " + e.getMessage());
            }
        }
    }
}
